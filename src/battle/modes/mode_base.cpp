/*
 * Builds the mode object for a play mode and holds the helpers that modes share. Create picks the
 * class, and Make checks that the configuration found is of the class that mode needs before
 * passing it on.
 */
#include "battle/modes/mode_base.h"

#include "battle/modes/bar_modes.h"
#include "battle/modes/mode_legion.h"
#include "battle/modes/mode_normal.h"
#include "battle/modes/mode_secret_undead_room.h"
#include "battle/modes/rush_modes.h"
#include "battle/pool/object_pool_manager.h"
#include "engine/assets/data_files.h"
#include "modes/angry_giant/angry_giant_model.h"
#include "modes/core/mode_model.h"
#include "modes/core/play_mode_loader.h"
#include "services/tracking_manager.h"

namespace {

template <typename Mode, typename Config, typename... Args>
std::shared_ptr<ModeBase> Make(PlayMode playMode, PlayModeConfig* found, Args... args) {
    // The cast gives null both for no configuration and for one of another class, so one check
    // covers the two.
    Config* config = dynamic_cast<Config*>(found);
    // A mode without a configuration of its own class has no wave to fight, and built on none it would crash at its
    // first wave: the broken data is reported here instead.
    if (!config) throw DataError(fmt::format("config/play-mode-loader.json: {} is missing", NameOf(playMode)));
    // The mode takes the configuration by reference, so the configuration must outlive it. Shared
    // ownership from the start is what lets a mode hold itself through shared_from_this.
    return std::make_shared<Mode>(*config, args...);
}

}  // namespace

std::shared_ptr<ModeBase> ModeBase::Create(PlayMode mode, int difficulty, PlayModeConfig* config) {
    switch (mode) {
        case PlayMode::BossRush: return Make<ModeBossRush, BossRushConfig>(mode, config, difficulty);
        case PlayMode::GoldRush: return Make<ModeGoldRush, GoldRushConfig>(mode, config, difficulty);
        case PlayMode::VillageRaid: return Make<ModeVillageRaid, VillageRaidConfig>(mode, config, difficulty);
        case PlayMode::DwarvenKing: return Make<ModeDwarvenKing, DwarvenKingConfig>(mode, config, difficulty);
        case PlayMode::Legion: return Make<ModeLegion, LegionConfig>(mode, config, difficulty);
        case PlayMode::SecretUndeadRoom:
            return Make<ModeSecretUndeadRoom, SecretUndeadRoomConfig>(mode, config, difficulty);
        // The giant ignores the difficulty passed in: its rank and level come from the league's
        // model.
        case PlayMode::AngryGiantNewbie:
            return Make<ModeAngryGiantNewbie, AngryGiantConfig>(mode, config, AngryGiantModel::rankLeague(),
                                                                AngryGiantModel::level());
        // The campaign, and any mode not listed above, needs neither configuration nor difficulty.
        default: return std::make_shared<ModeNormal>();
    }
}

const char* ModeBase::TrackedName(PlayMode playMode) {
    if (playMode == PlayMode::BossRush) return TrackingManager::PARAM_BOSS_RUSH;
    return playMode == PlayMode::GoldRush ? TrackingManager::PARAM_GOLD_RUSH : nullptr;
}

void ModeBase::UpdatePoolObject(const std::vector<EnemyData>& wave) {
    std::vector<PoolObjectConfig> kinds;
    // One entry for each enemy, not for each prefab: three of the same kind are listed three
    // times, and an empty wave hands over an empty list.
    for (const EnemyData& enemy : wave) kinds.push_back({enemy.prefab, Template(enemy.prefab)});
    ObjectPoolManager::instance()->UpdatePooledObject(kinds);
}
