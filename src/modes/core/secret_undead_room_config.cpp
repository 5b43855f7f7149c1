#include "modes/core/secret_undead_room_config.h"

#include "battle/difficulty/difficulty_model.h"
#include "engine/base/lookup.h"
#include "engine/random/random.h"
#include "modes/core/mode_controller.h"
#include "modes/core/mode_model.h"
#include "modes/core/views/chest_earring_item_ui.h"

namespace {

constexpr float BOSS_GROWTH = 0.1f;
constexpr float MONSTER_GROWTH = 0.05f;

double GrowthFactor(int wavesBefore, float growthPerWave) {
    return static_cast<float>(wavesBefore) * growthPerWave + 1;
}

}  // namespace

void SecretUndeadRoomData::Read(const DataNode& in) {
    monsterHp = ReadHealth(in["monsterHp"]);
    in.Field("monsterDamage", monsterDamage);
    bossHp = ReadHealth(in["bossHp"]);
    in.Field("bossDamage", bossDamage);
}

void SecretUndeadRoomStone::Read(const DataNode& in) {
    in.Field("monster", monster);
    in.Field("earringChest", earringChest);
    in.Field("amountChest", amountChest);
    // A negative drop would take chests back from the run's count.
    in["amountChest"].Require(amountChest >= 0, "must not be negative");
}

bool SecretUndeadRoomWave::IsEarringChest(int killCount) const {
    return FindBy(stone, &SecretUndeadRoomStone::monster, killCount);
}

std::pair<EarringChestType, int> SecretUndeadRoomWave::GetEarringChest(int killCount) const {
    const SecretUndeadRoomStone* drop = FindBy(stone, &SecretUndeadRoomStone::monster, killCount);
    if (!drop) return {EarringChestType::Normal, 0};
    return {drop->earringChest, drop->amountChest};
}

void SecretUndeadRoomWave::Read(const DataNode& in) {
    in.Field("limitBattleTime", limitBattleTime);
    in.Optional("isWaveBoss", isWaveBoss);
    in.Optional("totalMonster", totalMonster);
    in.Optional("bossTemplates", bossTemplates);
    in.Optional("stone", stone);

    // A wave ends at its last kill, so one without an enemy would hold the room until its time ran out.
    const int size = isWaveBoss ? static_cast<int>(bossTemplates.size()) : totalMonster;
    in.Require(size >= 1, "needs at least one enemy");
}

void SecretUndeadRoomConfig::InitSercetUndeadRoom() {
    m_selectEnemys.clear();
    m_bossCounter = 0;
    m_monsterCounter = 0;
    m_currentWave = 0;
    DifficultyModel::UpdateSpeedEnemys(enemySpeed, bossSpeed);
    ModeModel::InitSecretUndeadRoomReward();
    ModeController::UpdateUIChestEarring(EarringChestType::Normal, 0, true);
}

std::vector<EnemyData> SecretUndeadRoomConfig::GetEnemyDatas(int difficulty, int wave) {
    m_currentWave = wave % waveContainer.size();
    const SecretUndeadRoomWave& script = currentSecretWave();
    // Read sees to a row for every difficulty offered; one outside the table takes its nearest row, since reading
    // past the table's end would crash.
    const SecretUndeadRoomData& row = ClampedAt(dataContainer, difficulty);

    std::vector<EnemyData> enemies;
    if (script.isWaveBoss) {
        const double health = row.bossHp * GrowthFactor(m_bossCounter, BOSS_GROWTH);
        for (const LayoutName& boss : script.bossTemplates) enemies.push_back({boss, health, row.bossDamage});
        ++m_bossCounter;
    } else {
        const LayoutName& kind = ChooseUnusedEnemy();
        const double health = row.monsterHp * GrowthFactor(m_monsterCounter, MONSTER_GROWTH);
        enemies.assign(script.totalMonster, {kind, health, row.monsterDamage});
        ++m_monsterCounter;
    }
    return enemies;
}

// Settles for a used kind when the draws run out.
const LayoutName& SecretUndeadRoomConfig::ChooseUnusedEnemy() {
    int index = 0;
    for (int draw = 0; draw < M_LIMIT_CHOOSE_ENEMY; ++draw) {
        index = Random::Range(0, static_cast<int>(enemyNormalTemplates.size()));
        if (std::ranges::count(m_selectEnemys, index) == 0) break;
    }
    m_selectEnemys.push_back(index);
    return enemyNormalTemplates[index];
}

void SecretUndeadRoomConfig::SpawnChestEarring(EarringChestType kind, Vec2 start, Node& endAnchor) const {
    // A room that names no marker of the kind shows no flight, as copying a template of no layout would crash the run;
    // the chest is counted all the same.
    const Template marker(std::string(kind == EarringChestType::Gold ? earringGoldTemplate : earringNormalTemplate));
    if (!marker) return;
    // The table may name a marker layout that is not a flight: it then stands where the chest lands, rather than a
    // missing flight being started.
    if (auto* flight = marker.Instantiate(endAnchor).Get<ChestEarringItemUI>()) {
        flight->Init(kind, start, endAnchor.position());
    }
}

void SecretUndeadRoomConfig::Read(const DataNode& in) {
    PlayModeConfig::Read(in);
    in.Optional("earringNormalTemplate", earringNormalTemplate);
    in.Optional("earringGoldTemplate", earringGoldTemplate);
    dataContainer = ReadTable<SecretUndeadRoomData>(in["dataContainer"], "secretUndeadRoomDatas");
    in.Optional("maxLevel", m_maxLevel);
    // With none, the highest difficulty would be -1 and the saved level held to an empty range; with fewer rows than
    // difficulties, the ones past the table's end would all be played on its last row, the same room under new names.
    in["dataContainer"].Require(m_maxLevel >= 1 && m_maxLevel <= std::ssize(dataContainer),
                                "needs a row for each of the maxLevel difficulties");
    enemyNormalTemplates = ReadList<LayoutName>(in["enemyNormalTemplates"]);
    waveContainer = ReadList<SecretUndeadRoomWave>(in["waveContainer"]);
    in.Field("enemySpeed", enemySpeed);
    in.Field("bossSpeed", bossSpeed);
    // Refused at 0 or below: a walk lasts its distance over this speed, so the room's foes would never set off, or
    // would stand at the hero the moment they appear.
    in.Require(enemySpeed > 0 && bossSpeed > 0, "needs speeds above 0");
}
