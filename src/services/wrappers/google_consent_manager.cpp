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
        return AdsManager::OnConsentGiven();
    }
    if (error) return Log::Error("{}", *error);
    consent.ShowFormIfRequired(OnFormDismissed);
}

void GoogleConsentManager::OnFormDismissed(const std::optional<std::string>& error) {
    if (error) return Log::Error("{}", *error);
    if (!Platform::Get().consent->CanRequestAds()) return;
    Log::Info("[DEBUG] - Can Request Ads");
    AdsManager::OnConsentGiven();
}
