#pragma once

#include <filesystem>

#include "platform/cloud.h"

class Platform;

// An account that is always there: whoever reaches the cloud folder is its one player.
class LocalAccount : public AccountService {
public:
    explicit LocalAccount(Platform& platform) : m_platform(platform) {}

    void InitializeServices(std::string_view environment, CloudCallback done) override;
    void Authenticate(std::function<void(bool)> done) override;
    std::string identityToken() const override { return m_token; }
    void SignInWithGamesAccount(std::string token, CloudCallback done) override;
    void SignInWithApple(std::string token, CloudCallback done) override;
    std::string playerId() const override { return m_playerId; }

private:
    void SignIn(bool tokenIsValid, CloudCallback done);

    Platform& m_platform;
    int m_tokensIssued = 0;
    std::string m_token;
    std::string m_playerId;
};

// The cloud as a folder with one JSON file per player, so that two save folders really sync through it.
class LocalCloudStore : public CloudStore {
public:
    // Without a folder the record lives in memory.
    LocalCloudStore(Platform& platform, std::filesystem::path folder)
        : m_platform(platform), m_folder(std::move(folder)) {}

    void LoadAll(LoadCallback done) override;
    void Save(TextMap items, CloudCallback done) override;

private:
    std::optional<CloudError> Attempt(bool reached, const std::function<void()>& request) const;
    std::filesystem::path recordPath() const;
    TextMap Read() const;
    void Merge(TextMap items);

    Platform& m_platform;
    std::filesystem::path m_folder;
    TextMap m_memory;
};
