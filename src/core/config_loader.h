#pragma once

#include <memory>
#include <vector>

#include "core/forward.h"
#include "core/singleton.h"
#include "engine/assets/asset_name.h"

enum class ItemRarity : int;

// The registry of the configurations that many features read, and of the persistence service. The shared
// configurations are none until the boot stores them; a test may point them at fixtures of its own.
// It draws and updates nothing, so it is a plain object that lasts the run rather than a component kept across scenes.
class ConfigLoader : public Singleton<ConfigLoader> {
public:
    ~ConfigLoader();

    // Opened from the current platform's device store on first use. It is built as the persistence service itself,
    // so there is no service object here that could fail to be one.
    ICloudSaveService& cloudSave();
    // By the rarity's enumeration, as UIConfig::GetRarityFrame that it forwards to.
    const SpriteName& GetItemRarityFrame(ItemRarity rarity) const;

    // Keeps a loaded configuration alive for the rest of the run: the registry's fields and the models hold bare
    // pointers to their tables until the game ends, and a table freed sooner would leave them reading freed memory.
    template <class Config>
    Config* Keep(Config config) {
        return Create<Config>(std::move(config));
    }
    template <class Config, class... Args>
    Config* Create(Args&&... args) {
        auto kept = std::make_shared<Config>(std::forward<Args>(args)...);
        m_configs.push_back(kept);
        return kept.get();
    }

    // No `...ConfigAsset` address fields (`mainStatsConfigAsset` and the 44 after it): every configuration is a file of
    // data/config, named in the boot's own lists, which also fix the order of the reads.
    // The boot reads every table before it stores any, so the order of the reads matters to no one; the order of the
    // hand-over, which does, is the boot's.
    // Not const: the remote tables are laid over it at start.
    MainStatsConfig* mainStatsConfig = nullptr;
    const GearConfig* gearConfig = nullptr;
    const SkillConfig* skillConfig = nullptr;
    const TalismanConfig* talismanConfig = nullptr;
    const UIConfig* uiConfig = nullptr;
    const SummonConfig* summonConfig = nullptr;
    const ResourceConfig* resourceConfig = nullptr;
    const EarringConfig* earringConfig = nullptr;
    const DescriptionConfig* descriptionConfig = nullptr;

private:
    friend Singleton;
    ConfigLoader();

    std::unique_ptr<ICloudSaveService> cloudSaveService;
    std::vector<std::shared_ptr<void>> m_configs;
};
