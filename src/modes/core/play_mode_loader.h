#pragma once

#include <memory>
#include <vector>

#include "modes/core/play_mode_config.h"

// The configurations of all play modes, each of the class that goes with its mode. Each is an entry of the
// loader's own file, its table in a file it names, rather than an asset under a name of its own
// ("boss-rush-config", "gold-rush-config", "village-raid-config", "dwarven-king-config", "legion-config",
// "secret-undead-room-config", "angry-giant-config").
class PlayModeLoader {
public:
    std::vector<std::shared_ptr<PlayModeConfig>> playModeConfigs;

    // Null when the mode has none, or one of another class: `GetModeConfig<LegionConfig>(PlayMode::Legion)`.
    template <class Config = PlayModeConfig>
    Config* GetModeConfig(PlayMode mode) const {
        for (const auto& config : playModeConfigs) {
            if (config->playMode == mode) return dynamic_cast<Config*>(config.get());
        }
        return nullptr;
    }

    void Read(const DataNode& in);
};
