#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/preferences.h"

// Why a call to the cloud failed.
struct CloudError {
    enum class Kind { Initialization, Authentication, Request };

    Kind kind;
    std::string message;
};

using CloudCallback = std::function<void(const std::optional<CloudError>& error)>;

// The player's games account, and signing in to the cloud with it.
class AccountService {
public:
    virtual ~AccountService() = default;

    // An empty environment is the default one.
    virtual void InitializeServices(std::string_view environment, CloudCallback done) = 0;
    // Signs in to the games account, which then offers an identity token.
    virtual void Authenticate(std::function<void(bool succeeded)> done) = 0;
    virtual std::string identityToken() const = 0;
    virtual void SignInWithGamesAccount(std::string token, CloudCallback done) = 0;
    virtual void SignInWithApple(std::string token, CloudCallback done) = 0;
    // Empty until signed in.
    virtual std::string playerId() const = 0;
};

// The signed-in player's record in the cloud.
class CloudStore {
public:
    using LoadCallback = std::function<void(const std::optional<CloudError>& error, TextMap items)>;

    virtual ~CloudStore() = default;

    virtual void LoadAll(LoadCallback done) = 0;
    // Adds or replaces these items, all of them or none; the others stay.
    virtual void Save(TextMap items, CloudCallback done) = 0;
};
