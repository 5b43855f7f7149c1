#pragma once

#include <utility>
#include <vector>

#include "equipment/items/earring_config.h"
#include "modes/core/play_mode_config.h"

class Node;

struct SecretUndeadRoomData {
    double monsterHp = 0;
    double monsterDamage = 0;
    double bossHp = 0;
    double bossDamage = 0;

    void Read(const DataNode& in);
};

// Chests that drop at one kill of a wave; the first kill is 1.
struct SecretUndeadRoomStone {
    int monster = 0;
    EarringChestType earringChest = EarringChestType::Normal;
    int amountChest = 0;

    void Read(const DataNode& in);
};

// The script of one wave.
struct SecretUndeadRoomWave {
    int totalMonster = 0;
    float limitBattleTime = 0;
    bool isWaveBoss = false;
    std::vector<LayoutName> bossTemplates;
    std::vector<SecretUndeadRoomStone> stone;

    bool IsEarringChest(int killCount) const;
    // (Normal, 0) for a kill without a drop.
    std::pair<EarringChestType, int> GetEarringChest(int killCount) const;

    void Read(const DataNode& in);
};

// A mode of scripted waves. It also holds the state of the one run in progress, which InitSercetUndeadRoom begins.
class SecretUndeadRoomConfig : public PlayModeConfig {
    static constexpr int M_LIMIT_CHOOSE_ENEMY = 1000;

    int m_maxLevel = 100;

public:
    // The markers that fly a dropped chest to its counter.
    LayoutName earringNormalTemplate;
    LayoutName earringGoldTemplate;
    std::vector<LayoutName> enemyNormalTemplates;
    float enemySpeed = 0;
    float bossSpeed = 0;
    std::vector<SecretUndeadRoomWave> waveContainer;
    // The table's rows themselves: the file's one member needs no record of its own (`SecretUndeadRoomDataContainer`).
    // They come parsed with the data, with no JSON source (`m_config`) or authoring `UpdateData` to read it.
    std::vector<SecretUndeadRoomData> dataContainer;

    void InitSercetUndeadRoom();
    // Also makes the wave current. Each wave of monsters, and each of bosses, has more health than the one before.
    std::vector<EnemyData> GetEnemyDatas(int difficulty, int wave) override;
    // The wave being played, kept as its index in waveContainer rather than a copy of the script.
    const SecretUndeadRoomWave& currentSecretWave() const { return waveContainer[m_currentWave]; }
    // Read from the current wave, which holds it, so no copy (`m_limitBattleTime`) is kept.
    float GetLimitBattleTime() const { return currentSecretWave().limitBattleTime; }
    // A marker of the chest's kind under the counter it flies to, starting from a point of the battle field.
    void SpawnChestEarring(EarringChestType kind, Vec2 start, Node& endAnchor) const;
    int MaxLevel() const override { return m_maxLevel - 1; }

    void Read(const DataNode& in) override;

private:
    const LayoutName& ChooseUnusedEnemy();

    size_t m_currentWave = 0;
    std::vector<int> m_selectEnemys;
    int m_bossCounter = 0;
    int m_monsterCounter = 0;
};
