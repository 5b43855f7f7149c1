#include "platform/local/local_store.h"

#include <charconv>
#include <cstdio>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <system_error>
#include <unordered_set>

#include "engine/base/log.h"
#include "platform/local/files.h"
#include "platform/platform.h"
#include "platform/service_journal.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view TOKEN_PREFIX = "purchase-";
// The largest "next" that the file may hold, so that counting on from any number in it cannot overflow.
constexpr long long LAST_NUMBER = std::numeric_limits<long long>::max() - 1;
// A line quoted in the log is cut here.
constexpr size_t QUOTED_LINE = 80;
// A new file counts on from a number drawn up to this one, so that its tokens are not those of another save folder
// that shares the cloud, nor those of a file that was deleted: the save keeps every token it granted, and grants none
// of them again.
constexpr long long LAST_FIRST_NUMBER = 1LL << 40;

// Drawn from the system, not from the game's seeded Random: the number is there to differ between runs that a seed
// makes the same, such as two save folders started with one seed that share a cloud, or a run repeated after its
// store's file was deleted, whose purchases would otherwise be given the same tokens. Nothing that a run plays
// depends on it; only the tokens' names do, and no rule reads them.
long long FirstNumber() {
    std::random_device source;
    return std::uniform_int_distribution<long long>(1, LAST_FIRST_NUMBER)(source);
}

// A whole number from 1 to `largest`, written in full.
std::optional<long long> NumberIn(std::string_view text, long long largest) {
    long long number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{} || end != text.data() + text.size() || number < 1 || number > largest) return std::nullopt;
    return number;
}

// The whole file, or why it cannot be read.
std::string ReadAllOf(const fs::path& path, std::optional<std::error_code>& failure) {
    const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rbe"), std::fclose);
    std::string contents;
    if (file) {
        char buffer[1 << 14];
        for (size_t read = 0; (read = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;) {
            contents.append(buffer, read);
        }
    }
    if (!file || std::ferror(file.get())) failure = std::error_code(errno, std::generic_category());
    return contents;
}

}  // namespace

LocalStore::LocalStore(Platform& platform, std::filesystem::path file) : m_platform(platform), m_file(std::move(file)) {
    Read();
}

// The file: "next N" on the first line (a new file starts N anywhere from 1 to 2^40), then one "TOKEN PRODUCT" line
// for each purchase not yet finished, each line ended. Other lines are skipped. A file that is there but cannot be
// read, that is cut short or emptied, or whose "next" or tokens hold no number that the store can count on from, may
// hold purchases paid for and would give their tokens again: the store then leaves it as it is and sells nothing.
bool LocalStore::Read() {
    m_unfinished.clear();
    m_nextNumber = 1;
    m_unreadable = false;
    if (m_file.empty()) return true;
    const auto refuse = [this](std::string_view why) {
        Log::Warning("LocalStore - The purchases in {} cannot be read, so the store sells nothing until they can: {}",
                     m_file.string(), why);
        m_unfinished.clear();
        m_nextNumber = 1;
        m_unreadable = true;
        return false;
    };
    std::error_code error;
    const fs::file_status status = fs::status(m_file, error);
    if (status.type() == fs::file_type::not_found) {
        m_nextNumber = FirstNumber();
        return true;
    }
    if (error) return refuse(error.message());
    if (!fs::is_regular_file(status)) return refuse("it is not a file");
    std::optional<std::error_code> failure;
    const std::string contents = ReadAllOf(m_file, failure);
    if (failure) return refuse(failure->message());
    // Every write ends its last line: a file that does not was cut.
    if (!contents.ends_with('\n')) return refuse(contents.empty() ? "it is empty" : "it is cut short");

    std::istringstream lines(contents);
    bool counted = false;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string first, second, rest;
        if (!(words >> first >> second) || (words >> rest)) continue;
        const std::string quoted = "the line \"" + line.substr(0, QUOTED_LINE) + "\"";
        if (first == "next") {
            const std::optional<long long> next = NumberIn(second, LAST_NUMBER);
            if (!next) return refuse(quoted);
            m_nextNumber = std::max(m_nextNumber, *next);
            counted = true;
        } else if (first.starts_with(TOKEN_PREFIX)) {
            const std::optional<long long> number =
                NumberIn(std::string_view(first).substr(TOKEN_PREFIX.size()), LAST_NUMBER - 1);
            if (!number) return refuse(quoted);
            m_unfinished.push_back({first, second});
            m_nextNumber = std::max(m_nextNumber, *number + 1);
        }
    }
    // Every write holds the count: without it, tokens already given would be given again.
    if (!counted) return refuse("it has no \"next\" line");
    return true;
}

bool LocalStore::Readable() {
    return !m_unreadable || Read();
}

void LocalStore::Purchase(PurchaseRequest request, std::function<void(std::optional<std::string> token)> done) {
    m_platform.journal->Write("store purchase " + request.productId);
    m_platform.answers.Reply(ServiceCall::StorePurchase, [this, request = std::move(request),
                                                          done = std::move(done)](bool succeeded) mutable {
        // Nothing is sold over a record that may hold purchases paid for.
        if (succeeded && !Readable()) {
            m_platform.journal->Write("store failed " + request.productId);
            return done(std::nullopt);
        }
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

bool LocalStore::Finish(const std::vector<std::string>& tokens) {
    if (m_unreadable) return false;
    const std::unordered_set<std::string_view> going(tokens.begin(), tokens.end());
    std::vector<PaidPurchase> kept;
    std::vector<std::string_view> finished;
    for (const PaidPurchase& purchase : m_unfinished) {
        if (going.contains(purchase.token)) {
            finished.push_back(purchase.token);
        } else {
            kept.push_back(purchase);
        }
    }
    if (finished.empty()) return true;
    std::vector<PaidPurchase> before = std::exchange(m_unfinished, std::move(kept));
    // Not written, the purchases are handed over once more, and the game finds them among those it has.
    if (!Write()) {
        m_unfinished = std::move(before);
        return false;
    }
    for (const PaidPurchase& purchase : before) {
        if (going.contains(purchase.token)) m_platform.journal->Write("store finished " + purchase.token);
    }
    return true;
}

std::optional<std::string> LocalStore::Record(const std::string& productId) {
    // A token that the file could not hold would be refused at the next start.
    if (m_nextNumber > LAST_NUMBER - 1) {
        Log::Warning("LocalStore - The store has no token left to give");
        return std::nullopt;
    }
    const std::string token = std::string(TOKEN_PREFIX) + std::to_string(m_nextNumber++);
    m_unfinished.push_back({token, productId});
    if (Write()) return token;
    // A store that cannot keep the record takes no money.
    m_unfinished.pop_back();
    return std::nullopt;
}

bool LocalStore::Write() const {
    if (m_file.empty()) return true;
    if (m_unreadable) return false;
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
