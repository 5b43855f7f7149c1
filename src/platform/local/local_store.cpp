#include "platform/local/local_store.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/base/log.h"
#include "platform/local/files.h"
#include "platform/platform.h"
#include "platform/service_journal.h"

namespace {

constexpr std::string_view TOKEN_PREFIX = "purchase-";

std::optional<long long> NumberOf(std::string_view token) {
    if (!token.starts_with(TOKEN_PREFIX)) return std::nullopt;
    token.remove_prefix(TOKEN_PREFIX.size());
    long long number = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), number);
    if (error != std::errc{} || end != token.data() + token.size() || number < 1) return std::nullopt;
    return number;
}

}  // namespace

// The file: "next N" on the first line, then one "TOKEN PRODUCT" line for each purchase not yet finished. A line
// that is not of this form is skipped.
LocalStore::LocalStore(Platform& platform, std::filesystem::path file) : m_platform(platform), m_file(std::move(file)) {
    if (m_file.empty()) return;
    std::ifstream in(m_file);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string first, second, rest;
        if (!(words >> first >> second) || (words >> rest)) continue;
        if (first == "next") {
            long long next = 0;
            const auto [end, error] = std::from_chars(second.data(), second.data() + second.size(), next);
            if (error == std::errc{} && end == second.data() + second.size())
                m_nextNumber = std::max(m_nextNumber, next);
        } else if (const std::optional<long long> number = NumberOf(first)) {
            m_unfinished.push_back({first, second});
            m_nextNumber = std::max(m_nextNumber, *number + 1);
        }
    }
}

void LocalStore::Purchase(PurchaseRequest request, std::function<void(std::optional<std::string> token)> done) {
    m_platform.journal->Write("store purchase " + request.productId);
    m_platform.answers.Reply(ServiceCall::StorePurchase, [this, request = std::move(request),
                                                          done = std::move(done)](bool succeeded) mutable {
        if (!succeeded || !m_platform.purchaseScreen) {
            std::optional<std::string> token = succeeded ? Record(request.productId) : std::nullopt;
            m_platform.journal->Write(std::string("store ") + (token ? "bought " : "failed ") + request.productId);
            return done(std::move(token));
        }
        m_platform.purchaseScreen(request, [this, id = request.productId, done = std::move(done)](bool bought) {
            std::optional<std::string> token = bought ? Record(id) : std::nullopt;
            m_platform.journal->Write(std::string("store ") +
                                      (token    ? "bought "
                                       : bought ? "failed "
                                                : "cancelled ") +
                                      id);
            // The store answers on the frame after the player's choice, as a real one would.
            m_platform.answers.Post([done, token] { done(token); });
        });
    });
}

void LocalStore::Finish(const std::string& token) {
    const auto found = std::ranges::find(m_unfinished, token, &PaidPurchase::token);
    if (found == m_unfinished.end()) return;
    m_unfinished.erase(found);
    m_platform.journal->Write("store finished " + token);
    // Not written, the purchase is handed over once more, and the game finds it among those it has.
    Write();
}

std::optional<std::string> LocalStore::Record(const std::string& productId) {
    const std::string token = std::string(TOKEN_PREFIX) + std::to_string(m_nextNumber++);
    m_unfinished.push_back({token, productId});
    if (Write()) return token;
    // A store that cannot keep the record takes no money.
    m_unfinished.pop_back();
    return std::nullopt;
}

bool LocalStore::Write() const {
    if (m_file.empty()) return true;
    std::error_code ignored;
    std::filesystem::create_directories(m_file.parent_path(), ignored);
    std::string contents = "next " + std::to_string(m_nextNumber) + "\n";
    for (const PaidPurchase& purchase : m_unfinished) contents += purchase.token + " " + purchase.productId + "\n";
    try {
        ReplaceFile(m_file, contents);
        return true;
    } catch (const std::system_error& error) {
        Log::Warning("LocalStore - The purchases could not be written: {}", error.what());
        return false;
    }
}
