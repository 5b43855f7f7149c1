#include "core/boot/game_configs.h"

#include "battle/difficulty/difficulty_model.h"
#include "castle/alchemy/alchemy_model.h"
#include "castle/astrology/astrology_model.h"
#include "castle/cards/castle_model.h"
#include "castle/looting/loot_model.h"
#include "castle/research/research_model.h"
#include "castle/treasures/treasure_bridge.h"
#include "castle/treasures/treasure_config.h"
#include "companions/companion_bridge.h"
#include "companions/companion_config.h"
#include "core/boot/table_references.h"
#include "core/config_loader.h"
#include "core/description_config.h"
#include "core/resource_config.h"
#include "engine/assets/data_check.h"
#include "engine/assets/data_node.h"
#include "engine/base/log.h"
#include "equipment/items/earring_config.h"
#include "equipment/items/gear_config.h"
#include "equipment/items/skill_config.h"
#include "equipment/items/talisman_config.h"
#include "equipment/main_stats/main_stats.h"
#include "equipment/rings/ring_config.h"
#include "equipment/rings/ring_model.h"
#include "equipment/toys/toy_config.h"
#include "equipment/toys/toy_model.h"
#include "events/diary/event_diary_model.h"
#include "events/event_shop/event_shop_model.h"
#include "events/grow_up/event_grow_up_model.h"
#include "events/guide/event_guide_model.h"
#include "events/login/event_login_model.h"
#include "heroes/evolution/evolution_model.h"
#include "heroes/mastery/mastery_bridge.h"
#include "heroes/roster/character_model.h"
#include "heroes/traits/trait_model.h"
#include "modes/angry_giant/angry_giant_model.h"
#include "modes/core/mode_model.h"
#include "quests/battle_pass/battle_pass_bridge.h"
#include "quests/daily/daily_quest_model.h"
#include "quests/main/quest_bridge.h"
#include "quests/tutorial/tutorial_model.h"
#include "relics/collections/collection_model.h"
#include "relics/magic_items/magic_item_model.h"
#include "relics/relics/relic_bridge.h"
#include "relics/relics/relic_config.h"
#include "rewards/blessing/blessing_model.h"
#include "rewards/diamond_membership/diamond_membership_model.h"
#include "rewards/invite_friend/invite_friend_model.h"
#include "rewards/login7days/login7days_model.h"
#include "rewards/mailbox/mailbox_model.h"
#include "rewards/vip_sweep/vip_sweep_model.h"
#include "rewards/welcome_back/welcome_back_model.h"
#include "services/remote_config.h"
#include "services/tracking_bridge.h"
#include "services/tracking_config.h"
#include "store/shop/product_config.h"
#include "store/summon/summon_config.h"
#include "ui/ui_config.h"

namespace {

using Delivery = std::function<void()>;
// Reads one configuration and answers with the step that delivers it.
using Asset = std::function<Delivery()>;

template <class Config, class Deliver>
Asset AssetOf(const char* name, Deliver deliver) {
    return [=]() -> Delivery {
        auto* config = ConfigLoader::instance().Create<std::remove_const_t<Config>>();
        config->Read(DataNode::Load(fmt::format("config/{}.json", name)));
        return [=] { deliver(*config); };
    };
}

// A table of data/config with the registry field or the function that receives it.
template <class Config>
Asset Table(const char* name, Config* ConfigLoader::* field) {
    return AssetOf<Config>(name, [field](Config& config) { ConfigLoader::instance().*field = &config; });
}

// A table stored into a static field of the model that owns it.
template <class Config>
Asset Table(const char* name, const Config** field) {
    return AssetOf<Config>(name, [field](const Config& config) { *field = &config; });
}

template <class Parameter>
Asset Table(const char* name, void (*init)(Parameter)) {
    return AssetOf<std::remove_reference_t<Parameter>>(name, init);
}

std::vector<Asset> SharedAssets() {
    return {
        Table("main-stats-config", &ConfigLoader::mainStatsConfig),
        Table("gear-config", &ConfigLoader::gearConfig),
        Table("skill-config", &ConfigLoader::skillConfig),
        Table("talisman-config", &ConfigLoader::talismanConfig),
        Table("ui-config", &ConfigLoader::uiConfig),
        Table("summon-config", &ConfigLoader::summonConfig),
        Table("resource-config", &ConfigLoader::resourceConfig),
        Table("description-config", &ConfigLoader::descriptionConfig),
        Table("earring-config", &ConfigLoader::earringConfig),
    };
}

// In the order of the hand-over, which matters: the toys, for one, read the hero catalogue as they receive theirs.
std::vector<Asset> FeatureAssets() {
    return {
        Table("level-difficulty-config", DifficultyModel::Init),
        Table("quest-config", QuestBridge::Init),
        Table("companion-config", CompanionBridge::Init),
        Table("tutorial-config", &TutorialModel::config),
        Table("blessing-config", BlessingModel::Init),
        Table("welcome-back-config", &WelcomeBackModel::config),
        Table("play-mode-loader", ModeModel::Init),
        Table("daily-quest-config", &DailyQuestModel::config),
        Table("collection-config", CollectionModel::Init),
        Table("relic-config", RelicBridge::Init),
        Table("trait-config", TraitModel::Init),
        Table("event-diary-config", EventDiaryModel::Init),
        Table("event-login-data-config", &EventLoginModel::dataConfig),
        Table("card-config", CastleModel::Init),
        Table("research", ResearchModel::Init),
        Table("character-config", CharacterModel::Init),
        Table("mastery-config", MasteryBridge::Init),
        Table("login-7-days-config", &Login7DaysModel::config),
        Table("alchemy-config", AlchemyModel::Init),
        Table("battle-pass-config", BattlePassBridge::Init),
        Table("event-grow-up-config", EventGrowUpModel::Init),
        Table("event-guide-config", &EventGuideModel::config),
        Table("ring-config", RingModel::Init),
        Table("mailbox-config", &MailBoxModel::config),
        Table("vip-sweep-config", &VipSweepModel::config),
        Table("toy-config", ToyModel::Init),
        Table("loot-config", LootModel::Init),
        Table("astrology-config", AstrologyModel::Init),
        Table("treasure-config", TreasureBridge::Init),
        Table("tracking", TrackingBrige::Init),
        Table("invite-friend-config", InviteFriendModel::Init),
        // Through Init rather than a store into AngryGiantModel::config: it also brings a damaged saved tier back into
        // the five, which a store alone would leave with no title on the league screen.
        Table("angry-giant-data-config", AngryGiantModel::Init),
        // Through Init, as the other models take theirs; it only stores the table in EvolutionModel::evolutionConfig.
        Table("evolution-config", EvolutionModel::Init),
        Table("magic-item-config", MagicItemModel::Init),
        Table("shop-premium-config", DiamondMembershipModel::Init),
        // Not a feature's: the packs that the game's own store sells. No platform store holds them for it, so without
        // this table no pack could be bought.
        Table("product-config", Products::Init),
        Table("event-shop-config", &EventShopModel::config),
    };
}

const DataCheck::Step check{[] {
    for (const auto& assets : {SharedAssets(), FeatureAssets()}) {
        // A configuration that does not load would stop the game at its start, where the boot reads every one.
        for (const Asset& asset : assets) DataCheck::Try(asset);
    }
}};

}  // namespace

GameConfigs GameConfigs::Load() {
    GameConfigs configs;
    for (const Asset& asset : SharedAssets()) configs.m_shared.push_back(asset());
    for (const Asset& asset : FeatureAssets()) configs.m_handOvers.push_back(asset());
    // The ids that one table names of another's, and the lists that play cannot do without, are checked here too: a
    // missing one would otherwise show only in play, where a reader that takes such an id unchecked crashes on it.
    TableReferences::CheckShipped();
    return configs;
}

void GameConfigs::StoreShared() const {
    for (const Delivery& deliver : m_shared) deliver();
}

void GameConfigs::HandOver() const {
    for (const Delivery& deliver : m_handOvers) deliver();
}
