#include "services/ads_manager.h"

#include "build_settings.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "core/module_bridge.h"
#include "engine/base/log.h"
#include "platform/platform.h"
#include "platform/rewarded_video.h"
#include "platform/store_service.h"
#include "services/system_controller.h"
#include "services/tracking_bridge.h"
#include "services/tracking_manager.h"

namespace {

struct State {
    // The start signal came; the service itself starts only once the player's consent lets ads be requested.
    bool m_startAsked = false;
    bool m_started = false;
    bool m_ready = false;
    bool m_rewarded = false;
    std::function<void()> m_doAction;
    std::string m_tempPlacement;
};

State state;
const OnRestart reset{[] { state = {}; }};

void ShowNoAdsNotice() {
    GameController::ShowNotice(GameUtils::GetLocalizedStringByKey("CONST_MESSAGE_NO_ADS"));
}

void OnInitialized() {
    Log::Info("=========ADS:: Sdk initialization completed");
    state.m_ready = true;
    Platform::Get().ads->PauseGameWhileShowing(true);
}

void OnInitializationFailed(const std::string& error) {
    Log::Warning("[DEBUG] - SdkInitializationFailedEvent!!! - {}", error);
}

}  // namespace

void AdsManager::Wake() {
    SystemController::initAdsEvent.Subscribe(OnInit);
}

// Ads wait for the player's consent: started before it, the service would ask for ads the player has not agreed to.
void AdsManager::OnInit() {
    state.m_startAsked = true;
    if (!Platform::Get().consent->CanRequestAds()) return Log::Info("=========ADS:: waiting for consent");
    Start();
}

void AdsManager::OnConsentGiven() {
    if (state.m_startAsked && !state.m_started && Platform::Get().consent->CanRequestAds()) Start();
}

void AdsManager::Start() {
    state.m_started = true;
    RewardedVideoService& ads = *Platform::Get().ads;
    ads.SetListener({.initialized = OnInitialized,
                     .initializationFailed = OnInitializationFailed,
                     .impression = TrackingManager::AdsImpression,
                     .rewarded = [] { state.m_rewarded = true; },
                     .closed = OnVideoClosed,
                     .showFailed = OnVideoShowFailed});
    ads.TrackNetworkState(true);
    state.m_ready = false;
    // A build is made for one platform, so the application key is a setting of the build rather than a pair of
    // per-platform fields (`m_androidAppKey`, `m_iOSAppKey`) on the manager.
    // The service is started for rewarded videos only and is given no user id, so the key is all it takes here.
    ads.Initialize(BuildSettings::ADS_APP_KEY);
}

void AdsManager::ShowVideoReward(std::string placement, std::function<void()> action, bool force) {
    if (MainModel::removeAd() && !force) {
        if (action) action();
        return GameController::RewardedAdWatched();
    }
    RewardedVideoService& ads = *Platform::Get().ads;
    if (!state.m_ready || !ads.IsVideoAvailable()) return ShowNoAdsNotice();

    state.m_doAction = std::move(action);
    state.m_rewarded = false;
    TrackingBrige::UpdateTrackingModeAd(placement, false);
    // Remembered before the show: a service that answers at once would otherwise close this video under the last one's
    // placement.
    state.m_tempPlacement = placement;
    ads.Show(std::move(placement));
}

void AdsManager::OnVideoClosed(const AdInfo& info) {
    if (!state.m_rewarded) return;
    // The action may ask for the next video.
    const std::string placement = state.m_tempPlacement;
    if (const auto action = std::exchange(state.m_doAction, nullptr)) action();
    GameController::RewardedAdWatched();

    if (!placement.empty()) TrackingManager::VideoRewardComplete(placement);
    TrackingBrige::UpdateTrackingModeAd(placement, true);
    TrackingManager::AdRevenueCostCenterV2(TrackingManager::PARAM_CAMPAIGN, MainModel::currentStage(), placement, info);
    TrackingManager::AdRevenueCostCenterV2(TrackingManager::PARAM_QUEST, ModuleBridge::GetTotalQuestCompleted(),
                                           placement, info);
}

void AdsManager::OnVideoShowFailed() {
    state.m_doAction = nullptr;
    ShowNoAdsNotice();
}

// Passed on without asking for the configuration registry: it is a plain object made on first use, so it is always
// there.
void AdsManager::OnApplicationPause(bool paused) {
    Platform::Get().ads->OnApplicationPause(paused);
}
