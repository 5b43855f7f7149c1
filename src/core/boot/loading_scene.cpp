#include "core/boot/loading_scene.h"

#include <algorithm>

#include "core/boot/game_asset_manager.h"
#include "core/config_loader.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/base/log.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "equipment/main_stats/main_stats.h"
#include "platform/platform.h"
#include "services/remote_config.h"
#include "services/sound_manager.h"
#include "services/system_controller.h"
#include "services/tracking_manager.h"
#include "store/iap_manager.h"

REGISTER_COMPONENT(LoadingScene);

namespace {

constexpr float MIN_SECONDS_SHOWN = 3;

void Override(PlayerStats stat, const MainStatsContainer& remote) {
    if (remote.values.empty()) return;
    auto& rows = ConfigLoader::instance().mainStatsConfig->GetStatsConfigByType(stat).statsConfig.values;
    for (const MainStatsValue& row : remote.values) {
        // The remote table comes over the network and may name a level that the upgrade table lacks: its row would be
        // written outside the table, before its start or past its end, over memory that is not the table's.
        if (row.level < 1 || row.level > std::ssize(rows)) {
            Log::Warning("LoadingScene - The remote table of {} names level {}, which it lacks", NameOf(stat),
                         row.level);
            continue;
        }
        rows[row.level - 1].price = row.price;
        rows[row.level - 1].value = row.value;
    }
}

}  // namespace

void LoadingScene::Bind(Binder& bind) {
    BIND(m_process, m_ball, m_imageBg, m_spriteBG, m_music);
}

// The window already keeps the screen awake and steps 60 frames a second without vertical sync, and the process never
// leaves the C locale, so numbers and dates are written alike in every language: none of that is set here.
void LoadingScene::OnCreate() {
    GameController::LoadConfig();
    ShowSplash();
    // The game's background music loop starts here, on its first screen, so that a start is never silent; the main
    // screen's own loop takes its place.
    SoundManager::PlaySound(m_music, /*loop=*/true, /*battleSound=*/false, /*music=*/true);
    Listen(GameAssetManager::completeEvent, &LoadingScene::OnLoadResourceComplete);

    m_startTime = static_cast<float>(Time::now());
    m_process->SetFill(0);
    DoProgress(0.85f, MIN_SECONDS_SHOWN, [this] { DoProgress(1, 15); });
    StartRoutine(Complete());
    TrackingManager::LoadingStart();
}

void LoadingScene::ShowSplash() {
    const int chosen = Platform::Get().preferences->GetInt("SPLASH_SCREEN_ID");
    // A negative id has no background of its own; the first stands in, where reading before the list could crash.
    m_imageBg->SetSprite(m_spriteBG[std::clamp(chosen, 0, static_cast<int>(m_spriteBG.size()) - 1)]);
}

void LoadingScene::DoProgress(float target, float seconds, std::function<void()> onComplete) {
    m_tweener.Kill();
    const float width = m_process->node().size().x;
    const Vec2 start{-width / 2, m_ball->localPosition().y};
    m_tweener = Tween::Fill(m_process, target, seconds).Ease(Ease::Linear).OnUpdate(this, [this, start, width] {
        m_ball->SetLocalPosition({start.x + m_process->fill() * width, start.y});
    });
    if (onComplete) m_tweener.OnComplete(this, std::move(onComplete));
}

Routine LoadingScene::Complete() {
    for (auto signal : {SystemController::InitBundle, SystemController::InitAnalytics,
                        SystemController::InitAttribution, SystemController::InitAds, SystemController::InitFacebook}) {
        co_await EndOfFrame();
        signal();
    }
    while (!m_resourceComplete || Time::now() - m_startTime < MIN_SECONDS_SHOWN) co_await EndOfFrame();

    UpdateDataRemoteConfig();
    MainModel::UpdateDailyLogin();
    DoProgress(1, 0.1f, [] {
        TrackingManager::LoadingEnd();
        MainModel::LoadUserInfo();
        // What a kill or a failed save kept from the last run's purchases is paid now, onto the user data just loaded:
        // else a purchase the store has charged would never reach the player.
        IAPManager::HandOverUnfinished();
        GameAssetManager::api->ActiveScene();
    });
}

void LoadingScene::UpdateDataRemoteConfig() {
    Override(PlayerStats::ATK, RemoteConfig::statsAttackRemoteConfig);
    Override(PlayerStats::HP, RemoteConfig::statsHpRemoteConfig);
    Override(PlayerStats::HPRecovery, RemoteConfig::statsHpRecoveryRemoteConfig);
    Override(PlayerStats::ASPD, RemoteConfig::statsAspdRemoteConfig);
    Override(PlayerStats::CriticalHitChance, RemoteConfig::statsCriticalHitChanceRemoteConfig);
    Override(PlayerStats::CriticalHitDamage, RemoteConfig::statsCriticalDamageRemoteConfig);
    Override(PlayerStats::DoubleShot, RemoteConfig::statsDoubleShotRemoteConfig);
    Override(PlayerStats::TripleShot, RemoteConfig::statsTripleShotRemoteConfig);
}
