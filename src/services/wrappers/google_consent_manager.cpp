#include "services/wrappers/google_consent_manager.h"

#include "engine/base/log.h"
#include "platform/platform.h"
#include "platform/store_service.h"
#include "services/ads_manager.h"

REGISTER_COMPONENT(GoogleConsentManager);

void GoogleConsentManager::OnStart() {
    Platform::Get().consent->UpdateInformation(OnConsentInfoUpdated);
}

void GoogleConsentManager::OnConsentInfoUpdated(const std::optional<std::string>& error) {
    ConsentService& consent = *Platform::Get().consent;
    if (consent.CanRequestAds()) {
        Log::Info("[DEBUG] - Can Request Ads");
        // The ad service holds its start until consent lets ads be requested: when its start signal came first, it
        // would otherwise wait for good and no video would be shown.
        return AdsManager::OnConsentGiven();
    }
    if (error) return Log::Error("{}", *error);
    consent.ShowFormIfRequired(OnFormDismissed);
}

void GoogleConsentManager::OnFormDismissed(const std::optional<std::string>& error) {
    if (error) return Log::Error("{}", *error);
    if (!Platform::Get().consent->CanRequestAds()) return;
    Log::Info("[DEBUG] - Can Request Ads");
    // Consent given in the form releases the held ad service as well; without it this run would show no video.
    AdsManager::OnConsentGiven();
}
