/*
 * Checks the companion slots, their saved list and merging on a table of two companions, a common
 * seed and an epic owl. Configure installs the table and listens to the equip event, so each test
 * can compare the announcements it caused, in order, with the saved text and the model. Loading
 * and equipping both announce through that event, but only equipping by the player is reported to
 * tracking.
 */
#include "companions/companion_bridge.h"
#include "companions/companion_config.h"
#include "companions/companion_controller.h"
#include "companions/companion_model.h"
#include "services/tracking_manager.h"
#include "support/game_fixture.h"

namespace {

// Three levels, so the cost of 2 is paid twice on the way to the top. The owned effects 1, 3 and 6
// differ, which lets a sum show the levels behind it.
constexpr const char* LEVELS = R"([{"mergeCost": 0, "ownedEffect": 1, "attackScale": 50},
    {"mergeCost": 2, "ownedEffect": 3, "attackScale": 75}, {"mergeCost": 2, "ownedEffect": 6, "attackScale": 100}])";

// LEVELS is a placeholder that Configure fills in. Only the first two slots have an unlock entry,
// and only the first is open from the start.
constexpr const char* COMPANIONS = R"({
    "companionTypes": [{"companionGuid": "plant"}, {"companionGuid": "sky"}],
    "slotUnlockConfigs": [{"conditionType": "QuestCompleted", "unlockCondition": 0},
                          {"conditionType": "Difficulty", "unlockCondition": 10}],
    "common": [{"itemID": "seed", "impactStats": ["ATK"], "companionType": ["plant"], "companionStatsContainer": {"companionStats": LEVELS}}],
    "epic": [{"itemID": "owl", "rarity": "Epic", "impactStats": ["ATK"], "companionType": ["sky", "plant"],
              "companionStatsContainer": {"companionStats": LEVELS}}]})";

// Equipping reaches the relics, treasures and magic items, so these run on a booted game.
class CompanionsTest : public BootedGameFixture {
protected:
    using Announcement = std::tuple<int, std::string, bool>;

    void Configure() override {
        CompanionBridge::Init(Table<CompanionConfig>(ReplaceAll(COMPANIONS, "LEVELS", LEVELS)));
        CompanionController::equipCompanionEvent.Subscribe(
            [this](int slot, const std::string& id, bool toEquip) { heard.emplace_back(slot, id, toEquip); });
    }

    // Counts the reports still waiting in the tracking queue.
    static ptrdiff_t FirstEquipReports() {
        return std::ranges::count(TrackingManager::QueuedEventNames(), "FIRST_SLOT_COMPANION_EQUIP");
    }

    std::vector<Announcement> heard;
};

TEST_F(CompanionsTest, SlotsAreReplacedEmptiedAndSaved) {
    EXPECT_TRUE(CompanionModel::IsSlotAvailable(0));
    EXPECT_FALSE(CompanionModel::IsSlotAvailable(1));
    // Slots run from 0 to 4, so this one does not exist and must be refused, not read.
    EXPECT_FALSE(CompanionModel::IsSlotAvailable(5));

    CompanionController::EquipCompanion(0, "seed", true);
    EXPECT_FALSE(CompanionModel::HasEquippedType("sky"));
    // Replacing needs no removal first: the owl is announced, while the seed it pushes out gets no
    // announcement of its own.
    CompanionController::EquipCompanion(0, "owl", true);
    CompanionController::EquipCompanion(3, "seed", false);
    // Leaves no trace in the announcements or in the saved list, as the slot is out of range.
    CompanionController::EquipCompanion(5, "seed", true);
    EXPECT_EQ(heard, (std::vector<Announcement>{{0, "seed", true}, {0, "owl", true}, {3, "seed", false}}));
    EXPECT_EQ(SavedText("current-companions"), "owl,none,none,none,none");
    EXPECT_TRUE(CompanionModel::HasEquippedType("sky"));
    // Available means open and empty, so the slot no longer counts once the owl is in it.
    EXPECT_FALSE(CompanionModel::IsSlotAvailable(0));
    // Slot 0 was filled twice, but the first time is the only one reported.
    EXPECT_EQ(FirstEquipReports(), 1);

    CompanionController::EquipCompanion(0, "owl", false);
    EXPECT_FALSE(CompanionModel::HasCompanionEquipped());
}

TEST_F(CompanionsTest, ADamagedListIsRepairedAndEverySlotAnnounced) {
    // Damaged in two ways: the first id is not in the table, and the list holds two entries for
    // five slots. The unknown id becomes none, the owl keeps its place and the rest is filled up.
    SetSavedText("current-companions", "gone,owl");
    CompanionBridge::Init(*CompanionModel::config);
    CompanionBridge::InitCurrentCompanions();
    // Empty slots are announced too, with the flag for equipping set, so a listener hears from all
    // five slots after loading.
    EXPECT_EQ(heard,
              (std::vector<Announcement>{
                  {0, "none", true}, {1, "owl", true}, {2, "none", true}, {3, "none", true}, {4, "none", true}}));
    EXPECT_EQ(FirstEquipReports(), 0);
}

TEST_F(CompanionsTest, MergeAnnouncesTheLevelAndFusesIntoTheNextRarity) {
    std::string order;
    GameController::updateEquippableLevelEvent.Subscribe([&] { order += "item "; });
    CompanionController::updateCompanionLevelEvent.Subscribe([&] { order += "companion "; });
    GameController::companionEnhanceEvent.Subscribe([&] { order += "badge"; });

    const Companion& seed = *CompanionModel::GetCompanion("seed");
    seed.Grant(5);
    EXPECT_TRUE(CompanionModel::HasEnhanceableCompanion());
    const MergeResult result = seed.Merge();
    // The listeners write into one string, so their order counts as well: the badge has to come
    // last and once, after the levels have been announced.
    EXPECT_EQ(order, "item companion item badge");
    ASSERT_TRUE(result.fuse);
    EXPECT_EQ(result.fuse->item, CompanionModel::GetCompanion("owl"));
    // The seed has reached its third level, which gives 6, and the owl made by the fusion adds the
    // 1 of its first.
    EXPECT_EQ(Bonus(StatsSource::Companion, PlayerStats::ATK), 6 + 1);
    // The owl starts at its first level with an attack scale of 50, which is half of the total
    // attack.
    EXPECT_EQ(CompanionModel::GetCompanion("owl")->GetAttackValue(), MainModel::totalStats[PlayerStats::ATK] / 2);
}

}  // namespace
