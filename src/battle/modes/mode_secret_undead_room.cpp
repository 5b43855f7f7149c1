#include "battle/modes/mode_secret_undead_room.h"

#include <fmt/format.h>

#include "battle/difficulty/difficulty_model.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "modes/core/mode_controller.h"
#include "modes/core/mode_model.h"

ModeSecretUndeadRoom::ModeSecretUndeadRoom(SecretUndeadRoomConfig& config, int difficulty)
    : SpecialMode(config, difficulty), m_config(config) {
    ModeModel::undeadRoomWin = false;
    m_config.InitSercetUndeadRoom();
    m_subscriptions = {
        ModeController::updateKillSecretUndeadRoomEvent.Subscribe(
            [this](Vec2 position, int remaining) { OnUpdateKillSecretUndeadRoom(position, remaining); }),
        ModeController::updateChestEarringEvent.Subscribe(
            [this](Vec2 position, EarringChestType kind, int amount) { OnUpdateChestEarring(position, kind, amount); }),
    };
}

void ModeSecretUndeadRoom::SpawnMonsters() {
    const std::vector<EnemyData> wave = m_config.GetEnemyDatas(difficulty, m_currentWave);
    m_killEnemeis = static_cast<int>(wave.size());
    ModeController::RenewTimePlayMode();
    Announce(wave, m_currentWave + 1 == maxWave());
}

void ModeSecretUndeadRoom::OnUpdateKillSecretUndeadRoom(Vec2 position, int remaining) {
    const int kills = m_killEnemeis - remaining;
    const SecretUndeadRoomWave* wave = &m_config.currentSecretWave();
    if (!wave->IsEarringChest(kills)) return;
    const auto [kind, amount] = wave->GetEarringChest(kills);
    ModeController::UpdateChestEarring(position, kind, amount);
}

// One marker for each drop: the counter on screen counts markers, the run's count the chests.
void ModeSecretUndeadRoom::OnUpdateChestEarring(Vec2 position, EarringChestType kind, int amount) {
    if (amount <= 0) return;
    Node* anchor = kind == EarringChestType::Gold ? ModeModel::finishChestEarringGold.get()
                                                  : ModeModel::finishChestEarringNormal.get();
    // The targets are the mode screen's counters, set when it first starts; a room begun before then counts its chests
    // without the flight, as flying to the missing counter would crash.
    if (anchor) m_config.SpawnChestEarring(kind, position, *anchor);
}

void ModeSecretUndeadRoom::WaveComplete() {
    // Once the room has ended by death or time, a last foe's fall would move the field on or win the room as well.
    if (m_currentWave >= maxWave() || ended()) return;
    ++m_currentWave;
    ModeController::UpdateProgressSecretUndeadRoom(static_cast<float>(m_currentWave) / static_cast<float>(maxWave()));
    m_currentWave >= maxWave() ? WinStage() : GameController::ChangeBattleField();
}

void ModeSecretUndeadRoom::End(bool cleared) {
    // A death or the timer as the room's end fades out would raise a second result popup over the first.
    if (!EndRun()) return;
    if (cleared) ModeModel::undeadRoomWin = true;
    GameController::SceneTransition(TRANSITION_SECONDS, [] {
        GameController::WinBattle(PlayMode::SecretUndeadRoom);
        GameController::UpdateBattleSpeed(GameConstant::PAUSE_BATTLE_SPEED);
    });
}

void ModeSecretUndeadRoom::Destroy() {
    GameController::UpdateBattleSpeed(GameConstant::DEFAULT_BATTLE_SPEED);
    const LevelDifficultyConfig& stages = DifficultyModel::config;
    DifficultyModel::UpdateSpeedEnemys(stages.basicEnemyStats.baseMoveSpeed, stages.bossEnemyStats.baseMoveSpeed);
    SpecialMode::Destroy();
}

float ModeSecretUndeadRoom::GetTimePlayMode() const {
    return m_config.GetLimitBattleTime();
}

std::string ModeSecretUndeadRoom::GetLevelText() const {
    return fmt::format("{0} {1}", name(), difficulty + 1);
}
