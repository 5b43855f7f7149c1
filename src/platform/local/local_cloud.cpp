#include "platform/local/local_cloud.h"

#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/device.h"
#include "platform/local/files.h"
#include "platform/platform.h"

namespace {

constexpr std::chrono::milliseconds LOCK_PATIENCE{2000};
// The game writes text one level down. Copying or writing out a value nested much deeper runs out of stack, so a
// record that nests deeper than this is one that cannot be read.
constexpr int MAX_DEPTH = 64;

}  // namespace

void LocalAccount::InitializeServices(std::string_view, CloudCallback done) {
    m_platform.answers.Reply(ServiceCall::CloudInitialize, [done = std::move(done)](bool succeeded) {
        if (!succeeded) return done(CloudError{CloudError::Kind::Initialization, "The services are unavailable"});
        done(std::nullopt);
    });
}

void LocalAccount::Authenticate(std::function<void(bool)> done) {
    m_platform.answers.Reply(ServiceCall::GamesAuthenticate, [this, done = std::move(done)](bool succeeded) {
        if (succeeded) m_token = fmt::format("identity-{}", ++m_tokensIssued);
        done(succeeded);
    });
}

void LocalAccount::SignInWithGamesAccount(std::string token, CloudCallback done) {
    SignIn(!token.empty() && token == m_token, std::move(done));
}

// Nothing on this platform issues such tokens, so none can be genuine.
void LocalAccount::SignInWithApple(std::string, CloudCallback done) {
    SignIn(false, std::move(done));
}

void LocalAccount::SignIn(bool tokenIsValid, CloudCallback done) {
    m_platform.answers.Reply(ServiceCall::AccountSignIn, [this, tokenIsValid, done = std::move(done)](bool reached) {
        if (!reached || !m_platform.device->isNetworkReachable()) {
            return done(CloudError{CloudError::Kind::Request, "The account service could not be reached"});
        }
        if (!tokenIsValid) return done(CloudError{CloudError::Kind::Authentication, "The identity token is not valid"});
        m_playerId = "local-player";
        done(std::nullopt);
    });
}

void LocalCloudStore::LoadAll(LoadCallback done) {
    m_platform.answers.Reply(ServiceCall::CloudLoad, [this, done = std::move(done)](bool reached) {
        TextMap items;
        const std::optional<CloudError> error = Attempt(reached, [&] { items = Read(); });
        done(error, std::move(items));
    });
}

void LocalCloudStore::Save(TextMap items, CloudCallback done) {
    m_platform.answers.Reply(ServiceCall::CloudSave,
                             [this, items = std::move(items), done = std::move(done)](bool reached) {
                                 done(Attempt(reached, [&] { Merge(items); }));
                             });
}

std::optional<CloudError> LocalCloudStore::Attempt(bool reached, const std::function<void()>& request) const {
    if (!reached || !m_platform.device->isNetworkReachable()) {
        return CloudError{CloudError::Kind::Request, "The cloud could not be reached"};
    }
    if (m_platform.account->playerId().empty()) return CloudError{CloudError::Kind::Authentication, "Not signed in"};
    try {
        request();
        return std::nullopt;
    } catch (const std::exception& error) {
        return CloudError{CloudError::Kind::Request, error.what()};
    }
}

std::filesystem::path LocalCloudStore::recordPath() const {
    return m_folder / (m_platform.account->playerId() + ".json");
}

// A record that is there but cannot be read throws: taken for an empty one, it would be pushed over.
TextMap LocalCloudStore::Read() const {
    if (m_folder.empty()) return m_memory;
    TextMap items;
    if (!std::filesystem::exists(recordPath())) return items;
    std::ifstream file(recordPath());
    const auto shallow = [](int depth, nlohmann::json::parse_event_t, const nlohmann::json&) {
        if (depth > MAX_DEPTH) throw std::runtime_error("The cloud record nests deeper than a save can");
        return true;
    };
    for (const auto& [key, value] : nlohmann::json::parse(file, shallow).get<nlohmann::json::object_t>()) {
        items.emplace(key, value.is_string() ? value.get<std::string>() : value.dump());
    }
    return items;
}

void LocalCloudStore::Merge(TextMap items) {
    if (m_folder.empty()) {
        items.merge(m_memory);
        m_memory = std::move(items);
        return;
    }
    // The records have a folder of their own, which no running game holds as its save folder. Whoever else holds
    // it may never let go, and the game goes on without the cloud rather than wait for it.
    const FolderLock lock(m_folder, LOCK_PATIENCE);
    items.merge(Read());
    ReplaceFile(recordPath(), nlohmann::json(items).dump(1));
}
