#include "battle/game_logic.h"

#include <algorithm>
#include <cmath>

#include "battle/difficulty/difficulty_model.h"
#include "battle/field/battle_field_controller.h"
#include "battle/modes/mode_base.h"
#include "battle/units/enemy_base.h"
#include "battle/units/player.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/random/random.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "equipment/rings/ring_model.h"
#include "modes/core/mode_controller.h"
#include "modes/core/mode_model.h"
#include "quests/daily/daily_quest_controller.h"
#include "quests/main/quest_bridge.h"
#include "quests/main/quest_config.h"
#include "quests/main/quest_controller.h"
#include "quests/main/quest_model.h"
#include "relics/relics/relic_model.h"
#include "services/remote_config.h"
#include "services/tracking_manager.h"
#include "services/tracking_model.h"
#include "ui/ui_config.h"

namespace {

constexpr int TARGET_DRAWS = 100;

// Where a skill aims when there is nobody to aim at.
Vec2 DefaultPoint(bool boss) {
    return {boss ? SCREEN_WIDTH * 0.5f : SCREEN_WIDTH / 3, 350};
}

// Nobody to aim at (no foe, or one destroyed with its scene) stands nowhere: reading the missing foe would crash.
bool IsInsideField(const EnemyBase* enemy) {
    return enemy && BattleFieldController::instance()->HasInsideCollider(enemy->node().position());
}

void CollectTagged(Node& node, std::string_view tag, std::vector<Ref<Node>>& tagged) {
    // Hidden objects are passed over: the skills keep their effect samples hidden under the same tag, and
    // destroying one would leave its skill nothing to cast its next effect from.
    if (!node.activeInScene()) return;
    if (node.tag() == tag) tagged.emplace_back(node);
    for (const auto& child : node.children()) CollectTagged(*child, tag, tagged);
}

std::vector<Ref<Node>> ActiveWithTag(std::string_view tag) {
    std::vector<Ref<Node>> tagged;
    CollectTagged(Scene::root(), tag, tagged);
    return tagged;
}

}  // namespace

GameLogic::GameLogic() {
    using Hub = GameController;
    m_subscriptions = {
        Hub::startModeEvent.Subscribe([this](PlayMode mode, int difficulty) { OnStartMode(mode, difficulty); }),
        Hub::winBattleEvent.Subscribe([this](PlayMode mode) { OnWinBattle(mode); }),
        Hub::triggerSpawnerEvent.Subscribe(
            [this](const std::vector<EnemyData>& wave, bool boss) { OnTriggerSpawner(wave, boss); }),
        Hub::enemyKillEvent.Subscribe([this](EnemyBase* enemy) { OnEnemyKill(enemy); }),
        Hub::onReadyBattleFieldEvent.Subscribe([this] { OnReadyBattleField(); }),
        Hub::changeBattleFieldEvent.Subscribe([this] { OnChangeBattleField(); }),
        Hub::changeBattleFieldCompleteEvent.Subscribe([] { OnChangeBattleFieldComplete(); }),
        Hub::playerDieEvent.Subscribe([this] { OnPlayerDie(); }),
        Hub::cheatNextDayEvent.Subscribe([this] { OnCheatNextDay(); }),
        Hub::stageCompleteEvent.Subscribe([this] { OnStageComplete(); }),
    };
    UpdateEnemyCoin();
    QuestController::instance();
}

GameLogic::~GameLogic() {
    for (Subscription& subscription : m_subscriptions) subscription.End();
}

Player* GameLogic::player() {
    if (!m_player) m_player = Scene::Find<Player>();
    return m_player;
}

bool GameLogic::IsDead() {
    // A scene without the hero (a screen shown on its own) has nobody to be dead; reading it would crash.
    return player() && player()->IsDead();
}

double GameLogic::GetPlayerHP() {
    return MainModel::totalStats[PlayerStats::HP] * RingModel::GetTotalStatsRing(PlayerStats::HP);
}

EnemyBase* GameLogic::NearestEnemy(float x) const {
    const auto distance = [x](const EnemyBase* enemy) { return std::abs(enemy->node().position().x - x); };
    EnemyBase* nearest = nullptr;
    // A foe destroyed with its scene leaves an empty place in the list; measuring it would crash.
    for (EnemyBase* enemy : m_enemies) {
        if (enemy && (!nearest || distance(enemy) < distance(nearest))) nearest = enemy;
    }
    return nearest;
}

Vec2 GameLogic::GetFirstPositionEnemy(Vec2 start) const {
    const EnemyBase* nearest = NearestEnemy(start.x);
    return IsInsideField(nearest) ? nearest->node().position() : DefaultPoint(m_currentMode && m_currentMode->isBoss());
}

Vec2 GameLogic::GetRandomPositionEnemy() const {
    for (int draw = 0; draw < TARGET_DRAWS && !m_enemies.empty(); ++draw) {
        const EnemyBase* enemy = Random::Pick(m_enemies);
        if (IsInsideField(enemy)) return enemy->node().position();
    }
    return DefaultPoint(!m_currentMode || m_currentMode->isBoss());
}

void GameLogic::ClearAllEnemies() {
    const std::vector<Ref<Node>> effects = ActiveWithTag("effect");
    if (m_enemies.empty()) return;
    // Walked on a copy, so that whatever a returned enemy sets off cannot pull the list from under the walk.
    for (EnemyBase* enemy : std::vector(m_enemies)) {
        if (!enemy) continue;
        Tween::Kill(enemy->node());
        enemy->ReturnToPool();
    }
    m_enemies.clear();
    for (Node* effect : effects) {
        Tween::Kill(effect);
        effect->Destroy();
    }
}

void GameLogic::OnTriggerSpawner(const std::vector<EnemyData>& wave, bool) {
    m_currentEnemyamount = static_cast<int>(wave.size());
}

// The scrolling has stopped: every unit starts to fight.
void GameLogic::OnChangeBattleFieldComplete() {
    GameController::JoinBattleField(true);
}

void GameLogic::ClearAllBullets() {
    for (Node* bullet : ActiveWithTag("bullet")) {
        Tween::Kill(bullet);
        if (auto* pooled = bullet->Get<PooledObject>()) pooled->ReturnToPool();
    }
}

void GameLogic::OnStartMode(PlayMode playMode, int difficulty) {
    ClearAllBullets();
    ClearAllEnemies();
    // Before the mode tables are handed over (a scene run on its own) there are none to read, and reading them would
    // crash; the campaign needs none.
    PlayModeConfig* config = ModeModel::config ? ModeModel::config->GetModeConfig(playMode) : nullptr;
    if (const auto previous = currentMode()) previous->Destroy();
    m_currentMode = ModeBase::Create(playMode, difficulty, config);

    const bool hasDifficulty = playMode >= PlayMode::BossRush && playMode <= PlayMode::SecretUndeadRoom;
    ModeModel::currentDifficultyMode = hasDifficulty ? difficulty : -1;
    if (const char* name = ModeBase::TrackedName(playMode)) TrackingManager::LevelStartCostCenterV2(name, difficulty);

    const int background = playMode == PlayMode::Normal
                               ? DifficultyModel::GetCurrentBackgroundIndex(MainModel::currentStage())
                               : ModeModel::GetCurrentBackgroundIndex(difficulty, playMode);
    GameController::ChangeBackground(UIConfig::Get().GetBackgroundSprite(background, playMode));
    GameController::ChangeBattleField();
}

void GameLogic::OnReadyBattleField() {
    // Only a mode builds a wave: a field made ready before the first one starts has nothing to spawn, and calling
    // into the missing mode would crash.
    if (const auto mode = currentMode()) mode->SpawnMonsters();
}

// The stage value has changed.
void GameLogic::OnStageComplete() {
    UpdateEnemyCoin();
}

void GameLogic::OnChangeBattleField() {
    ClearAllBullets();
    const auto mode = currentMode();
    // Before the first mode starts there is no level text to show and no wave to judge the cooldowns by; asking the
    // missing mode would crash.
    if (!mode) return;
    GameController::UpdateLevelText(MainModel::currentPlayMode, mode->GetLevelText());
    // Without the hero on the field there is no health to judge by, and the cooldowns stay as they are; reading the
    // missing hero would crash.
    if (RelicModel::isResetCoolDownSkill() ? player() && player()->IsHPBelow() : mode->isBoss()) {
        GameController::ResetCastSkill();
    }
}

void GameLogic::OnEnemyKill(EnemyBase* enemy) {
    if (!MainModel::isFirstEnemyKilled) {
        if (QuestModel::totalQuestCompleted() == 0) TrackingManager::TrackingWithKey("FIRST_ENEMY_KILLED");
        MainModel::MarkFirstTime(MainModel::isFirstEnemyKilled, DataKey::FIRST_ENEMY_KILLED);
    }
    std::erase_if(m_enemies, [enemy](const Ref<EnemyBase>& other) { return other.get() == enemy; });
    --m_currentEnemyamount;

    const Vec2 position = enemy->node().position();
    const bool undeadRoom = MainModel::currentPlayMode == PlayMode::SecretUndeadRoom;
    if (undeadRoom) ModeController::UpdateKillSecretUndeadRoom(position, m_currentEnemyamount);
    if (MainModel::currentPlayMode == PlayMode::Normal) {
        QuestBridge::UpdateQuestKillEnemy();
        // The enemy stands in the world and the counter on the canvas: taken as it stands, the coins would set off
        // from a point of the canvas nowhere near the kill.
        GameController::UpdateResourceUI(
            ResourceType::Coin, Camera::WorldToCanvas(position), 0, [this] { CreditKill(); },
            CurrencyEffectPosition::Zone1);
    }

    const auto mode = currentMode();
    // A kill before the first mode starts has no wave to end; asking the missing mode would crash.
    if (mode && (undeadRoom ? m_currentEnemyamount <= 0 : m_enemies.empty())) mode->WaveComplete();
    // The day's kill is counted last, once whatever the wave's end brings has been told.
    DailyQuestController::UpdateCollectDailyQuest(DailyQuestPropertyType::DefeatEnemy, 1);
}

// Kills are too frequent to write the save for each; the next gated write carries them.
void GameLogic::CreditKill() {
    const double bonus = MainModel::totalStats[PlayerStats::GoldBonus];
    MainModel::canSaveCoinAndStatsLevel = false;
    GameController::UpdateTotalCoin(bonus * m_enemyCoin);
    MainModel::canSaveCoinAndStatsLevel = true;
    if (MainModel::currentPlayMode == PlayMode::Normal) TrackingModel::UpdateCollectCoinInStage(bonus * m_enemyCoin);
}

void GameLogic::UpdateEnemyCoin() {
    const int stage = MainModel::currentStage();
    const double rate = RemoteConfig::coinStageRemoteConfig.GetCoinPerUnit(stage);
    const double custom = RemoteConfig::coinStageCustomRemoteConfig.GetCoinPerUnit(stage);
    // A stage that neither table covers reads -1, which would take coins away for each kill: it pays none instead.
    m_enemyCoin = custom > 0 ? custom : std::max(0.0, rate);
}

void GameLogic::OnWinBattle(PlayMode playMode) {
    // These quests count the highest difficulty won, so only the step up to it is reported. A sweep wins while the
    // campaign runs, so the difficulty is the one the run or the sweep reported: the running mode's stage would then be
    // the campaign's, and a sweep would raise the quest to a difficulty that was never won.
    const auto raiseTo = [playMode](QuestPropertyType property) {
        const int won = ModeModel::currentDifficultyMode + 1;
        QuestBridge::UpdateQuestDungeon(playMode, std::max(0, won - QuestBridge::GetQuestPropertyInfo(property)));
    };
    switch (playMode) {
        case PlayMode::BossRush: return raiseTo(QuestPropertyType::BossRush);
        case PlayMode::GoldRush: return raiseTo(QuestPropertyType::GoldRush);
        case PlayMode::VillageRaid: return raiseTo(QuestPropertyType::VillageRaid);
        case PlayMode::DwarvenKing: return QuestBridge::UpdateQuestDungeon(playMode, 1);
        default: return;
    }
}

void GameLogic::OnPlayerDie() {
    const PlayMode playMode = MainModel::currentPlayMode;
    if (playMode != PlayMode::Legion) {
        ClearAllEnemies();
        ClearAllBullets();
    }
    const auto mode = currentMode();
    // A death before the first mode starts has no stage to fail and no wave to report; asking the missing mode would
    // crash.
    if (!mode) return;
    if (const char* name = ModeBase::TrackedName(playMode)) {
        TrackingManager::LevelEndFailCostCenterV2(name, ModeModel::currentDifficultyMode, "boss_kill");
    } else if (playMode == PlayMode::Normal) {
        TrackingManager::LevelEndFailCostCenterV2(TrackingManager::PARAM_CAMPAIGN, MainModel::currentStage(),
                                                  mode->isBoss() ? "boss_kill" : "monster_kill");
    }
    mode->FailStage();
}

void GameLogic::OnCheatNextDay() {
    m_enemies.clear();
    m_player = nullptr;
}
