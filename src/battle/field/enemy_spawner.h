#pragma once

#include <vector>

#include "battle/enemy_data.h"
#include "core/types.h"
#include "engine/scene/component.h"
#include "services/sound_manager.h"

class ClipPlayer;

// Takes an announced wave from the pool, one enemy at a time, and sends it towards the hero.
class EnemySpawner : public Component {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;
    // The warning's loop belongs to the sound player and would outlive a field torn down in the middle of it.
    void OnDestroy() override { m_soundBossWarning.Stop(); }

private:
    void OnStartMode(PlayMode playMode, int difficulty);
    void SpawnEnemy(const std::vector<EnemyData>& wave, bool boss);
    void OnUpdateSpeed(float speed);
    void OnCheatNextDay() { Stop(); }

    Routine Spawn(std::vector<EnemyData> wave, bool boss);
    Routine WarnOfBoss();
    void Place(const EnemyData& data, Vec2 linePoint, Vec2 target);
    void Stop();
    void ClearWarning();

    Ref<Node> m_targetPosition;
    float m_spawnRadius = 0;
    float m_spawnDelay = 0;
    Ref<ClipPlayer> m_bossWarning;
    SoundName m_audioBossWarning;
    SoundName m_audioBossStart;

    bool m_paused = false;
    Ref<Node> m_player;
    Sound m_soundBossWarning;
};
