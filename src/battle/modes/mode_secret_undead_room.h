#pragma once

#include "battle/modes/special_mode.h"
#include "modes/core/secret_undead_room_config.h"

// Scripted waves of undead, each with its own time limit, that drop earring chests. However it ends, it ends in
// the win event, which pays the chests; ModeModel::undeadRoomWin tells whether the room was cleared.
class ModeSecretUndeadRoom : public SpecialMode {
public:
    ModeSecretUndeadRoom(SecretUndeadRoomConfig& config, int difficulty);

    void WaveComplete() override;
    void WinStage() override { End(true); }
    void FailStage() override { End(false); }
    void SpawnMonsters() override;

private:
    float GetTimePlayMode() const override;

public:
    std::string GetLevelText() const override;
    void Destroy() override;

private:
    void OnUpdateKillSecretUndeadRoom(Vec2 position, int remaining);
    void OnUpdateChestEarring(Vec2 position, EarringChestType kind, int amount);
    void End(bool cleared);

    SecretUndeadRoomConfig& m_config;
    // The size of the present wave.
    int m_killEnemeis = 0;
    // No flag of live subscriptions (`m_playMode`): the mode's list ends them in Destroy, and an ended one does not
    // end again.
};
