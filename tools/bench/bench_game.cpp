#include "bench/bench_game.h"

#include <fmt/format.h>

#include "battle/game_logic.h"
#include "bench/figures.h"
#include "bench/geometry_tap.h"
#include "castle/astrology/astrology_model.h"
#include "castle/looting/loot_model.h"
#include "companions/companion_config.h"
#include "companions/companion_model.h"
#include "core/config_loader.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "drive/screen.h"
#include "engine/app/headless.h"
#include "engine/render/display.h"
#include "engine/render/renderer.h"
#include "equipment/items/earring_config.h"
#include "equipment/items/gear_config.h"
#include "equipment/items/skill_config.h"
#include "equipment/items/talisman_config.h"
#include "equipment/rings/ring_config.h"
#include "equipment/rings/ring_controller.h"
#include "equipment/rings/ring_model.h"
#include "equipment/toys/toy_config.h"
#include "equipment/toys/toy_controller.h"
#include "equipment/toys/toy_model.h"
#include "heroes/roster/character_model.h"
#include "quests/main/quest_model.h"
#include "relics/magic_items/magic_item_controller.h"
#include "relics/magic_items/magic_item_model.h"
#include "relics/relics/relic_controller.h"
#include "relics/relics/relic_model.h"

namespace {

// Not owned, or the screens that offer them would be gone.
constexpr std::string_view HEROES_ON_OFFER[] = {"character-6", "character-7"};
constexpr int COPIES = 40;
constexpr int MAGIC_ITEMS = 120;
// Far enough for every button of the bottom bar, which unlock by the current stage.
constexpr int CURRENT_STAGE = 360;
constexpr int MAGIC_ITEM_STEPS = 9;
constexpr int HERO_LEVEL = 100;
// Strong enough to clear the waves of the current stage, as a player who has come that far is.
constexpr int STAT_LEVEL = 1200;
constexpr double RICHES = 1e6;
constexpr int BOOST_SECONDS = 10 * 3600;
constexpr size_t FOES = 10;
constexpr float FAST_SPEED = 1.5f;

DriveOptions FixedOptions(std::string locale) {
    return {.game = {.seed = 1, .now = DateTime::Parse("2027-01-04T12:00:00Z", "yyyy-MM-ddTHH:mm:ssZ")},
            .locale = std::move(locale)};
}

template <class Item>
void GrantAll(const std::vector<const Item*>& items) {
    for (const Item* item : items) item->Grant(COPIES);
}

void FillInventory() {
    const ConfigLoader& configs = ConfigLoader::instance();
    GrantAll(configs.gearConfig->GetAllGears());
    GrantAll(configs.earringConfig->GetAllEarrings());
    GrantAll(configs.talismanConfig->GetAllTalismans());
    GrantAll(configs.skillConfig->GetAllSkills());
    GrantAll(CompanionModel::config->GetAllCompanions());

    for (const Character& hero : CharacterModel::characterConfig->characters) {
        if (std::ranges::count(HEROES_ON_OFFER, hero.characterID) > 0) continue;
        CharacterModel::CollectCharacter(hero.characterID);
        CharacterModel::characterLevels.Edit([&](auto& levels) { levels[hero.characterID] = HERO_LEVEL; });
    }
    const RingConfig& rings = *RingModel::ringConfig;
    for (int i = 0; i < rings.maxRingAmount; ++i) {
        RingController::CreateNewRing(i % static_cast<int>(rings.ringRarityConfigs.size()), i);
        RingController::CollectRing(*RingModel::currentRing);
    }
    RingController::ClearCurrentRing();
    // Every relic found, and the first of each group put on, as the relic tab's slots do at a find.
    for (const RelicData& relic : RelicModel::config->relicDatas) {
        RelicController::UpdateFindRelic(relic.relicId, 0);
        const std::string& group = RelicModel::config->GetRelicGroup(relic.relicId)->relicGroupId;
        if (RelicModel::IsEquipableOutfit(group, relic.relicId))
            RelicController::UpdateOutfitRelic(group, relic.relicId);
    }
    // The first relic raised to its first promotion and promoted, as its screen does: a promoted relic to show.
    const std::string& promoted = RelicModel::config->relicDatas.front().relicId;
    const int promotionLevel = RelicModel::config->relicPromoteCost.front().level;
    for (int level = RelicModel::GetUpgradeLevel(promoted); level < promotionLevel; ++level)
        RelicController::UpgradeItemRelic(promoted, ResourceType::Fork, 0);
    RelicController::PromoteItemRelic(promoted, ResourceType::Tear, 0);
    // The first two stars of the first constellation discovered: one takes a hero, the other a skill.
    for (const std::string star : {"lantern-wick", "lantern-ember"}) AstrologyModel::DiscoverStar(star);
    // A built area, so that a hero can be sent there.
    LootModel::UpgradeArea(LootAreaName::Area1);
    const MagicItemConfig& magicItems = *MagicItemModel::config;
    for (int i = 0; i < MAGIC_ITEMS; ++i) {
        const MagicItem& item = magicItems.allItems[i % magicItems.allItems.size()];
        MagicItemController::GrantItem(item, static_cast<MagicItemRarity>(i % MAGIC_ITEM_STEPS));
    }
    MagicItemModel::tempDatas.clear();
    const ToyConfig& toys = *ToyModel::toyConfig;
    for (int i = 0; i < toys.maxToyAmount; ++i) ToyController::CreateToy(toys.toys[i % toys.toys.size()]);

    MainModel::totalCoin.Set(RICHES);
    MainModel::totalGem.Set(RICHES);
    MainModel::totalResources.Edit([](auto& amounts) {
        // Diamonds, trait points, rainbow tickets and legion keys too, which nothing above has given.
        amounts[ResourceType::Diamond] = RICHES;
        amounts[ResourceType::TraitPoint] = RICHES;
        amounts[ResourceType::RainbowTicket] = RICHES;
        amounts[ResourceType::LegionTicket] = RICHES;
        for (auto& [type, amount] : amounts) amount = RICHES;
    });
}

// The rarest, which make the most effects.
template <class Item>
std::vector<std::string> LastIds(const std::vector<const Item*>& items, size_t count) {
    std::vector<std::string> ids;
    for (const Item* item : std::span(items).last(count)) ids.push_back(item->itemID);
    return ids;
}

void TakeTheField() {
    MainModel::currentSkills.Set(LastIds(ConfigLoader::instance().skillConfig->GetAllSkills(), 6));
    CompanionModel::currentCompanions.Set(LastIds(CompanionModel::config->GetAllCompanions(), 5));
    MainModel::autoCastSkill.Set(true);
    MainModel::x2BattleSpeedTime.Set(BOOST_SECONDS);
    MainModel::x2BattleSpeedActivating.Set(true);
    MainModel::mainCharacterStatsLevel.Edit([](auto& levels) {
        for (auto& [stat, level] : levels) level = STAT_LEVEL;
    });

    QuestModel::totalQuestCompleted.Set(200);
    MainModel::highestStage.Set(400);
    MainModel::currentStage.Set(CURRENT_STAGE);
    MainModel::currentWave.Set(0);
    // Stopped at that stage's boss and farming its waves, as a player at the edge of their reach is, so that the
    // field stays the same: a hero who climbs or falls back brings a new field every few stages.
    MainModel::waitBossWave.Set(true);
}

}  // namespace

BenchGame::BenchGame(Setting setting, std::string locale)
    : Driver(FixedOptions(std::move(locale))), m_setting(setting) {
    if (setting == Setting::NewPlayer) return;

    // The save is made by a first run, since only a running game knows the catalogues.
    Wait(5);
    FillInventory();
    TakeTheField();
    Restart();
    SetSaved("user-data-common-mastery", "common-atk-1:5;common-hp-1:1");
    // The tour starts on the main screen, not on the start-up offer, which would come at every start.
    SetSaved("time-last-open-suggest-login", "99999999999");
    // Nor on the day's seven-day gift, which the tour opens from its button.
    SetSaved("claim-current-day", "0");
    SetSaved("login-7-days", "3");
    // Nor on the offer after lost boss fights, which the late game's fights would bring up now and then.
    SetRemote("COUNT_SHOW_SUGGEST_LOSE", "0");
    if (setting == Setting::HeavyFight) {
        SetRemote("STAGE_MONSTER_DIFFICULTY", R"({"enemyDatas": [{"stage": 0, "hp": 1e30, "damage": 0.001}]})");
    }
}

void BenchGame::Enter() {
    const auto takesTaps = [] {
        const std::vector<Widget> found = Screen::Find("ATK/enhance");
        return !found.empty() && found.front().point;
    };
    if (!WaitUntil(takesTaps, 60)) throw DriveError("the main screen did not come");
    if (m_setting != Setting::HeavyFight) return;

    const auto isHeavy = [] {
        return GameLogic::instance().enemies().size() == FOES && MainModel::battleSpeed == FAST_SPEED;
    };
    if (!WaitUntil(isHeavy, 60)) throw DriveError("the heavy fight did not come about");
}

double BenchGame::TimeFrame() {
    const GeometryTap tap;
    Display& display = Display::Offscreen();

    double start = ThreadMilliseconds();
    Headless::Step();
    double spent = ThreadMilliseconds() - start;
    display.Present([&](DrawList& list) {
        start = ThreadMilliseconds();
        Renderer::DrawScene(list);
        spent += ThreadMilliseconds() - start;
    });
    return spent;
}
