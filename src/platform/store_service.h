#pragma once

#include <functional>
#include <optional>
#include <string>

// Gets the name of the error, or none after a success.
using ErrorCallback = std::function<void(const std::optional<std::string>& error)>;

// The application store's review and update flows.
class StoreService {
public:
    struct UpdateInfo {
        bool available = false;
    };

    virtual ~StoreService() = default;

    virtual void RequestReview(ErrorCallback done) = 0;
    virtual void LaunchReview(ErrorCallback done) = 0;
    virtual void GetUpdateInfo(std::function<void(const std::optional<std::string>& error, UpdateInfo)> done) = 0;
    virtual void StartImmediateUpdate(UpdateInfo info, bool allowAssetPackDeletion, ErrorCallback done) = 0;
    virtual void CompleteUpdate(ErrorCallback done) = 0;
};

// Asks for the player's consent to ads where that is required.
class ConsentService {
public:
    virtual ~ConsentService() = default;

    virtual void UpdateInformation(ErrorCallback done) = 0;
    virtual bool CanRequestAds() const = 0;
    virtual void ShowFormIfRequired(ErrorCallback dismissed) = 0;
};
