#include "battle/difficulty/level_difficulty_config.h"

#include <algorithm>
#include <cmath>

#include "core/game_utils.h"
#include "engine/assets/data_node.h"
#include "engine/random/random.h"
#include "services/remote_config.h"

namespace {

// With no table at all the foe is harmless, so that the game goes on until one arrives.
EnemyStrength StrengthAt(int stage, const std::vector<EnemyStatsConfig>& table,
                         const std::vector<EnemyStatsConfig>& overrides) {
    // A remote list that came down empty has no row to read: its foes have 1 health and deal nothing.
    EnemyStrength strength{1, 0};
    if (!table.empty()) {
        // A negative stage value, which no save holds, takes the first row rather than reading before the list.
        const EnemyStatsConfig& row = table[std::clamp(stage, 0, static_cast<int>(table.size()) - 1)];
        strength = {row.hp, row.damage};
    }
    if (const auto custom = std::ranges::find(overrides, stage, &EnemyStatsConfig::stage); custom != overrides.end()) {
        strength = {custom->hp, custom->damage};
    }
    return strength;
}

}  // namespace

void DifficultyText::Read(const DataNode& in) {
    in.Field("text", text);
    in.Field("localeKey", localeKey);
    in.Field("color", color);
}

void EnemyStats::Read(const DataNode& in) {
    in.Field("baseMoveSpeed", baseMoveSpeed);
    // Refused at 0 or below: a walk lasts its distance over this speed, so foes of the kind would never set off, or
    // would stand at the hero the moment they appear.
    in.Require(baseMoveSpeed > 0, "needs a speed above 0");
}

void WaveConfig::Read(const DataNode& in) {
    in.Field("enemies", enemies);
}

void EnemyConfigByDifficulty::Read(const DataNode& in) {
    in.Field("startStage", startStage);
    in.Field("endStage", endStage);
    in.Field("background", background);
    in.Field("waveConfigs", waveConfigs);
    in.Field("bossPrefabs", bossPrefabs);
    // A boss wave draws from this list; drawn from an empty one, it would read past the list and stop the game.
    in.Require(!bossPrefabs.empty(), "needs a boss");
}

void LevelDifficultyConfig::Read(const DataNode& in) {
    in.Field("difficultyTexts", difficultyTexts);
    in.Field("basicEnemyStats", basicEnemyStats);
    in.Field("bossEnemyStats", bossEnemyStats);
    in.Field("basicEnemyPrefab", basicEnemyPrefab);
    in.Field("bossEnemyPrefab", bossEnemyPrefab);
    in.Field("enemyConfigByDifficulties", enemyConfigByDifficulties);
}

const EnemyConfigByDifficulty* LevelDifficultyConfig::FindRange(int stage) const {
    for (const EnemyConfigByDifficulty& range : enemyConfigByDifficulties) {
        if (range.startStage <= stage && stage <= range.endStage) return &range;
    }
    return nullptr;
}

std::vector<LayoutName> LevelDifficultyConfig::GetEnemyList(int stage, int wave) const {
    const EnemyConfigByDifficulty* range = FindRange(stage);
    if (!range || range->waveConfigs.empty()) return {};
    return range->waveConfigs[std::clamp(wave, 0, static_cast<int>(range->waveConfigs.size()) - 1)].enemies;
}

LayoutName LevelDifficultyConfig::GetRandomEnemy(int stage, int wave) const {
    const std::vector<LayoutName> enemies = GetEnemyList(stage, wave);
    return enemies.empty() ? basicEnemyPrefab : Random::Pick(enemies);
}

LayoutName LevelDifficultyConfig::GetRandomBoss(int stage) const {
    const EnemyConfigByDifficulty* range = FindRange(stage);
    return range ? Random::Pick(range->bossPrefabs) : bossEnemyPrefab;
}

// A negative index, which a damaged save's stage gives, is as far outside the list as one past its end and gets the
// same answer: read, it would run before the list.
const DifficultyText* LevelDifficultyConfig::FindText(int index) const {
    return index >= 0 && index < std::ssize(difficultyTexts) ? &difficultyTexts[index] : nullptr;
}

std::string LevelDifficultyConfig::GetText(int index, bool color) const {
    const DifficultyText* entry = FindText(index);
    if (!entry) return "???";
    std::string name = GameUtils::GetLocalizedValueByKey(entry->localeKey);
    if (name.empty()) name = entry->text;
    return color ? ReplaceAll(name, "{color}", GetColorText(index)) : name;
}

std::string LevelDifficultyConfig::GetLocaleKey(int index) const {
    const DifficultyText* entry = FindText(index);
    return entry ? entry->localeKey : TextKey();
}

std::string LevelDifficultyConfig::GetColorText(int index) const {
    // White outside the list: there is no colour to read there, and reading one would run past the list.
    const DifficultyText* entry = FindText(index);
    const Color color = (entry ? entry->color : Color{}) * 255;
    return fmt::format("{:02X}{:02X}{:02X}", std::lround(color.r), std::lround(color.g), std::lround(color.b));
}

EnemyStrength LevelDifficultyConfig::GetDifficultyEnemy(int stage) {
    return StrengthAt(stage, RemoteConfig::enemyStatsRemoteConfig.enemyDatas,
                      RemoteConfig::enemyStatsCustomRemoteConfig.enemyDatas);
}

EnemyStrength LevelDifficultyConfig::GetDifficultyBoss(int stage) {
    return StrengthAt(stage, RemoteConfig::bossStatsRemoteConfig.bossDatas,
                      RemoteConfig::bossStatsCustomRemoteConfig.bossDatas);
}
