#include "modes/core/play_mode_loader.h"

#include "modes/angry_giant/angry_giant_config.h"
#include "modes/core/dungeon_configs.h"
#include "modes/core/secret_undead_room_config.h"

namespace {

std::shared_ptr<PlayModeConfig> CreateConfig(const DataNode& mode) {
    switch (mode.As<PlayMode>()) {
        case PlayMode::BossRush: return std::make_shared<BossRushConfig>();
        case PlayMode::GoldRush: return std::make_shared<GoldRushConfig>();
        case PlayMode::VillageRaid: return std::make_shared<VillageRaidConfig>();
        case PlayMode::DwarvenKing: return std::make_shared<DwarvenKingConfig>();
        case PlayMode::Legion: return std::make_shared<LegionConfig>();
        case PlayMode::SecretUndeadRoom: return std::make_shared<SecretUndeadRoomConfig>();
        case PlayMode::AngryGiantNewbie: return std::make_shared<AngryGiantConfig>();
        case PlayMode::Normal: break;
    }
    // The campaign is fought from the stage tables and has no configuration here to make: going on, this would hand
    // back none and crash the game.
    mode.Fail("is the campaign, which has tables of its own");
}

}  // namespace

void PlayModeLoader::Read(const DataNode& in) {
    playModeConfigs.clear();
    for (const DataNode& row : in["playModeConfigs"].items()) {
        playModeConfigs.push_back(CreateConfig(row["playMode"]));
        playModeConfigs.back()->Read(row);
    }
}
