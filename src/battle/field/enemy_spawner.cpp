#include "battle/field/enemy_spawner.h"

#include "battle/game_logic.h"
#include "battle/pool/object_pool_manager.h"
#include "battle/units/enemy_base.h"
#include "battle/units/player.h"
#include "core/game_controller.h"
#include "engine/animation/clip_player.h"
#include "engine/random/random.h"

REGISTER_COMPONENT(EnemySpawner);

void EnemySpawner::Bind(Binder& bind) {
    BIND(m_targetPosition, m_spawnRadius, m_spawnDelay, m_bossWarning, m_audioBossWarning, m_audioBossStart);
}

void EnemySpawner::OnCreate() {
    m_player = GameLogic::instance().player()->node();
    Listen(GameController::startModeEvent, &EnemySpawner::OnStartMode);
    Listen(GameController::triggerSpawnerEvent, &EnemySpawner::SpawnEnemy);
    Listen(GameController::updateBattleSpeedEvent, &EnemySpawner::OnUpdateSpeed);
    Listen(GameController::cheatNextDayEvent, &EnemySpawner::OnCheatNextDay);
}

void EnemySpawner::OnStartMode(PlayMode playMode, int) {
    if (playMode != PlayMode::Normal) ClearWarning();
}

void EnemySpawner::SpawnEnemy(const std::vector<EnemyData>& wave, bool boss) {
    Stop();
    StartRoutine(Spawn(wave, boss));
}

void EnemySpawner::OnUpdateSpeed(float speed) {
    m_paused = speed == 0;
    m_bossWarning->timeScale = speed;
}

Routine EnemySpawner::Spawn(std::vector<EnemyData> wave, bool boss) {
    co_await Seconds(m_spawnDelay);
    const Vec2 linePoint{node().position().x, m_player->position().y};
    const Vec2 target = m_targetPosition->position();

    if (boss) co_await WarnOfBoss();
    for (const EnemyData& data : wave) {
        Place(data, linePoint, target);
        if (boss && &data == &wave.front()) GameController::StartBattleField();
        co_await Seconds(Random::Value() * m_spawnDelay);
        co_await Until([this] { return !m_paused; });
    }
}

Routine EnemySpawner::WarnOfBoss() {
    co_await Seconds(1);
    co_await Until([this] { return !m_paused; });
    // The warning is a clip of its own rather than a skeleton's animation "1": showing it plays its one pass from the
    // start.
    m_bossWarning->Show();
    m_soundBossWarning.Stop();
    m_soundBossWarning = SoundManager::PlaySound(m_audioBossWarning, /*loop=*/true, /*battleSound=*/true);
    // As long as the clip runs: it plays at the battle speed, so a pause holds the boss back with its warning (timed by
    // the clip's length, a pause would let the boss walk in and the fight begin behind a frozen warning).
    co_await Until([this] { return !m_bossWarning->playing(); });

    ClearWarning();
    SoundManager::PlaySound(m_audioBossStart, /*loop=*/false, /*battleSound=*/true);
    GameController::JoinBattleField(false);
    GameController::UpdateRunWave(false);
}

void EnemySpawner::Place(const EnemyData& data, Vec2 linePoint, Vec2 target) {
    auto* enemy = ObjectPoolManager::instance()->GetObject<EnemyBase>(data.prefab);
    // Skipped: a template the pool has no kind for has already been reported, and going on would write to an enemy
    // that is not there.
    if (!enemy) return;
    enemy->node().SetPosition(enemy->isSpawnRandom ? node().position() + Random::InsideUnitCircle() * m_spawnRadius
                                                   : linePoint);
    enemy->node().SetRotation(0);
    enemy->Init({data.damage, data.health});
    enemy->Move(target + Vec2{enemy->distanceAttackPlayer, 0});
    GameLogic::instance().enemies().emplace_back(enemy);
}

// A run cut short during the boss warning would otherwise leave the warning on the screen and its loop playing.
void EnemySpawner::Stop() {
    StopAllRoutines();
    ClearWarning();
}

void EnemySpawner::ClearWarning() {
    m_bossWarning->Hide();
    m_soundBossWarning.Stop();
}
