#include "services/ads_manager.h"

#include "build_settings.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "core/module_bridge.h"
#include "engine/base/log.h"
#include "engine/base/restart.h"
#include "platform/platform.h"
#include "platform/rewarded_video.h"
#include "platform/store_service.h"
#include "services/system_controller.h"
#include "services/tracking_bridge.h"
#include "services/tracking_manager.h"

namespace {

void ShowNoAdsNotice() {
    GameController::ShowNotice(GameUtils::GetLocalizedStringByKey("CONST_MESSAGE_NO_ADS"));
}

}  // namespace

const OnRestart AdsManager::reset{[] {
    m_startAsked = m_started = m_ready = m_rewarded = false;
    m_doAction = nullptr;
    m_tempPlacement.clear();
}};

void AdsManager::Wake() {
    SystemController::initAdsEvent.Subscribe(OnInit);
}

// Ads wait for the player's consent: started before it, the service would ask for ads the player has not agreed to.
void AdsManager::OnInit() {
    m_startAsked = true;
    if (!Platform::Get().consent->CanRequestAds()) return Log::Info("=========ADS:: waiting for consent");
    Start();
}

void AdsManager::OnConsentGiven() {
    // Before the start signal the service would start ahead of the start-up order, a second start would clear the
    // ready flag of a running service (videos would answer with the notice until it reported again), and without
    // consent it would ask for ads the player has not agreed to.
    if (m_startAsked && !m_started && Platform::Get().consent->CanRequestAds()) Start();
}

void AdsManager::OnInitialized() {
    Log::Info("=========ADS:: Sdk initialization completed");
    m_ready = true;
    Platform::Get().ads->PauseGameWhileShowing(true);
}

void AdsManager::OnInitializationFailed(const std::string& error) {
    Log::Warning("[DEBUG] - SdkInitializationFailedEvent!!! - {}", error);
}

void AdsManager::Start() {
    m_started = true;
    RewardedVideoService& ads = *Platform::Get().ads;
    // A video opening and a video that failed to load are not listened to: the game does nothing on either.
    ads.SetListener({.initialized = OnInitialized,
                     .initializationFailed = OnInitializationFailed,
                     .impression = TrackingManager::AdsImpression,
                     .rewarded = [] { m_rewarded = true; },
                     .closed = OnVideoClosed,
                     .showFailed = OnVideoShowFailed});
    ads.TrackNetworkState(true);
    m_ready = false;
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
    if (!m_ready || !ads.IsVideoAvailable()) return ShowNoAdsNotice();

    m_doAction = std::move(action);
    m_rewarded = false;
    TrackingBrige::UpdateTrackingModeAd(placement, false);
    // Remembered before the show: a service that answers at once would otherwise close this video under the last one's
    // placement.
    m_tempPlacement = placement;
    ads.Show(std::move(placement));
}

void AdsManager::OnVideoClosed(const AdInfo& info) {
    if (!m_rewarded) return;
    // The action may ask for the next video: forgetting the action after it ran would drop that video's reward, and
    // reading the placement then would report this video under that one's.
    const std::string placement = m_tempPlacement;
    if (const auto action = std::exchange(m_doAction, nullptr)) action();
    GameController::RewardedAdWatched();

    if (!placement.empty()) TrackingManager::VideoRewardComplete(placement);
    TrackingBrige::UpdateTrackingModeAd(placement, true);
    TrackingManager::AdRevenueCostCenterV2(TrackingManager::PARAM_CAMPAIGN, MainModel::currentStage(), placement, info);
    TrackingManager::AdRevenueCostCenterV2(TrackingManager::PARAM_QUEST, ModuleBridge::GetTotalQuestCompleted(),
                                           placement, info);
}

void AdsManager::OnVideoShowFailed() {
    m_doAction = nullptr;
    ShowNoAdsNotice();
}

// Passed on without asking for the configuration registry: it is a plain object made on first use, so it is always
// there.
void AdsManager::OnApplicationPause(bool paused) {
    Platform::Get().ads->OnApplicationPause(paused);
}
