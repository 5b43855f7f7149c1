/*
 * Runs a two-step review: a request to the store, then the launch of its dialog. An error at
 * either step opens the store page instead, and only a launch without error is tracked as an
 * impression.
 */
#include "services/wrappers/in_app_review_manager.h"

#include "build_settings.h"
#include "engine/base/log.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "platform/store_service.h"
#include "services/tracking_manager.h"

namespace {

void OnFailed(const std::string& error) {
    Log::Info("InAppReviewManager - Android review fail:{}", error);
    InAppReviewManager::DirectlyOpen();
}

void OnLaunched(const std::optional<std::string>& error) {
    if (error) return OnFailed(*error);
    Log::Info("InAppReviewManager - Android review success");
    TrackingManager::Impression("IN_APP_REVIEW");
}

}  // namespace

void InAppReviewManager::Rate() {
    Platform::Get().store->RequestReview([](const std::optional<std::string>& error) {
        // A failed request ends here, so the launch is not attempted.
        if (error) return OnFailed(*error);
        Platform::Get().store->LaunchReview(OnLaunched);
    });
}

void InAppReviewManager::DirectlyOpen() {
    Platform::Get().device->OpenUrl(std::string(BuildSettings::STORE_PAGE_PREFIX) + BuildSettings::APPLICATION_ID);
}
