/*
 * Pins the trait slots and sets on a small table of its own. UpdateCurrentTrait puts a trait in a
 * slot, books its value and recounts the sets, and the tests compare the booked bonuses and the
 * saved text with sums worked out by hand. A trait is written as rarity, set and type, the same
 * order as in the save. Restart reloads the model from what was saved by then.
 */
#include <functional>

#include "core/game_controller.h"
#include "core/main_model.h"
#include "heroes/traits/trait_controller.h"
#include "heroes/traits/trait_model.h"
#include "support/game_fixture.h"

namespace {

// The rates add up to 100. A trait's value is picked by rarity from 0, so rarity 3 of ATK is worth
// 4. HP is flat and goes to the main stats. A set's conditions are slot counts: 2, 3 and 4 Water
// slots give levels 0, 1 and 2.
constexpr const char* TABLE = R"({
    "rarityAppearRates": [50, 25, 10, 5, 4, 3, 2, 1],
    "traitConfigs": [
        {"traitType": "ATK", "playerStats": "ATK", "values": [1, 2, 3, 4, 5, 6, 7, 8]},
        {"traitType": "HP", "playerStats": "HP", "isBonusMainStats": true, "values": [10, 20, 30, 40, 50, 60, 70, 80]}],
    "traitSetConfigs": [
        {"traitSet": "Water", "impactStats": ["HP", "GoldBonus"], "conditions": [2, 3, 4], "values": [5, 15, 40]}]
})";

class TraitTest : public GameFixture {
protected:
    void Configure() override { TraitModel::Init(Table<TraitConfig>(TABLE)); }
};

TEST_F(TraitTest, BonusesMoveWithTheSlotsEvenWhenAnAutomaticRollIsCutOff) {
    const auto setBonus = [] { return Bonus(StatsSource::TraitSet, PlayerStats::GoldBonus); };
    // The expected set bonus for one to five Water slots; the fifth passes no further condition.
    // Restarting after each placement proves that it was booked and saved at once. Five slots of 4
    // make the 20 below.
    for (int slot = 0; int expected : {0, 5, 15, 40, 40}) {
        TraitController::UpdateCurrentTrait(slot++, {3, 0, 0}, true);
        Restart();
        EXPECT_EQ(setBonus(), expected) << slot;
    }
    EXPECT_EQ(Bonus(StatsSource::Trait, PlayerStats::ATK), 20);

    // Four slots turn to HP at rarity 6, which is 4 x 70 = 280 of the total. One ATK trait worth 4
    // is left, and its single Water slot is too few for the set.
    for (int slot : {0, 1, 2, 3}) TraitController::UpdateCurrentTrait(slot, {6, 1, 3}, false);
    EXPECT_EQ(setBonus(), 0);
    EXPECT_EQ(Bonus(StatsSource::Trait, PlayerStats::ATK), 4);
    EXPECT_EQ(MainModel::totalStats[PlayerStats::HP], 281);
    EXPECT_EQ(SavedText("current-traits"), "6:1:3;6:1:3;6:1:3;6:1:3;3:0:0");
}

// Every trait and set bonus is positive, so a source below what its slots booked was set by the developers' panel or
// left short by a damaged save; the rolls that take those traits off must not take it below nothing, where the hero's
// attack would fall to 0 and the battle stand still.
TEST_F(TraitTest, ARollNeverTakesATraitSourceBelowNothing) {
    const auto forceTo = [](StatsSource source, PlayerStats stat, double value) {
        GameController::UpdateBonusStats(source, stat, static_cast<float>(value - Bonus(source, stat)));
    };
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"the developers' panel", [&] { forceTo(StatsSource::Trait, PlayerStats::ATK, 1); }},
        {"the panel, below nothing", [&] { forceTo(StatsSource::Trait, PlayerStats::ATK, -3); }},
        {"a damaged save",
         [this] {
             SetSavedText("bonus-stats-9", "garbled");
             SetSavedText("bonus-stats-10", "garbled");
             Restart();
         }},
    };
    for (const auto& [name, shortfall] : cases) {
        // The slots are emptied first because a case leaves traits behind. Values 8 and 7 then
        // make 15, and two Water slots make 5.
        for (int slot = 0; slot < TraitConstant::SLOT_COUNT; ++slot)
            TraitController::UpdateCurrentTrait(slot, {}, false);
        TraitController::UpdateCurrentTrait(0, {7, 0, 0}, false);
        TraitController::UpdateCurrentTrait(1, {6, 0, 0}, false);
        ASSERT_EQ(Bonus(StatsSource::Trait, PlayerStats::ATK), 15) << name;
        ASSERT_EQ(Bonus(StatsSource::TraitSet, PlayerStats::GoldBonus), 5) << name;
        shortfall();
        // Where the rolls must leave the source: forced to 1 it ends at 0, forced to -3 it stays
        // at -3, and a new trait of 8 then gives 8 or 5.
        const double forced = std::min(Bonus(StatsSource::Trait, PlayerStats::ATK), 0.0);

        TraitController::UpdateCurrentTrait(0, {0, 1, 3}, false);
        TraitController::UpdateCurrentTrait(1, {0, 1, 3}, false);
        EXPECT_EQ(Bonus(StatsSource::Trait, PlayerStats::ATK), forced) << name;
        EXPECT_GE(Bonus(StatsSource::TraitSet, PlayerStats::GoldBonus), 0) << name;
        EXPECT_GT(MainModel::totalStats[PlayerStats::ATK], 0) << name;
        // What comes on afterwards is booked whole.
        TraitController::UpdateCurrentTrait(2, {7, 0, 0}, false);
        EXPECT_EQ(Bonus(StatsSource::Trait, PlayerStats::ATK), forced + 8) << name;
    }
}

// The slot is announced before the sets are recounted, and the badges are told last.
TEST_F(TraitTest, ASlotChangeIsAnnouncedBeforeTheSetsAreRecounted) {
    TraitController::UpdateCurrentTrait(0, {3, 0, 0}, false);
    std::vector<std::pair<std::string, int>> heard;
    const auto waterLevel = [] { return TraitModel::traitSetLevels().at(TraitSet::Water); };
    TraitController::updateCurrentTraitEvent.Subscribe([&](int, bool) { heard.emplace_back("slot", waterLevel()); });
    TraitController::updateTraitSetLevelEvent.Subscribe([&] { heard.emplace_back("sets", waterLevel()); });
    TraitController::UpdateCurrentTrait(1, {3, 0, 0}, false);
    // With the second Water slot already in place, the first listener still reads level -1 and the
    // second reads 0.
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, int>>{{"slot", -1}, {"sets", 0}}));
}

TEST_F(TraitTest, EachLockIsCountedOnce) {
    int changes = 0;
    TraitController::activateTraitLockEvent.Subscribe([&] { ++changes; });
    for (int slot : {1, 4, 4}) TraitController::ActivateTraitLock(slot, true);
    EXPECT_EQ(changes, 2);

    Restart();
    EXPECT_EQ(TraitModel::TraitLockedAmount(), 2);
    EXPECT_EQ(SavedText("current-traits-locked"), "0:0;1:1;2:0;3:0;4:1");
}

TEST_F(TraitTest, DrawsFollowTheRatesAndNeverComeUpEmpty) {
    // An upper edge belongs to its own rarity: the sums run 50, 75, 85, 90, 94, 97, 99, 100, so 50
    // is still rarity 0 and 99 is rarity 6.
    for (auto [draw, rarity] : {std::pair{0.0f, 0}, {50.0f, 0}, {50.01f, 1}, {99.0f, 6}, {100.0f, 7}}) {
        EXPECT_EQ(TraitModel::config->GetRarity(draw), rarity) << draw;
    }
    EXPECT_THROW(Table<TraitConfig>(ReplaceAll(TABLE, "[50, 25", "[49.5, 25")), DataError);
}

TEST_F(TraitTest, DamagedSlotsComeBackEmpty) {
    SetSavedText("current-traits", "2:1:0;99:0:0");
    Restart();
    // Rarity 99 is outside the table's eight, so that slot is emptied; slots missing from the text
    // are empty too.
    EXPECT_EQ(TraitModel::currentTraits(), (std::vector<Trait>{{2, 1, 0}, {}, {}, {}, {}}));
}

TEST_F(TraitTest, ASetOfNoSlotsHasNoLevelWhateverItsFirstCondition) {
    const auto set = [](const char* conditions) {
        return Table<TraitSetConfig>(fmt::format(
            R"({{"traitSet": "Water", "impactStats": ["HP"], "conditions": {}, "values": [5, 15, 40]}})", conditions));
    };
    // Zero slots would meet a condition of 0, yet the level is -1, which means none.
    EXPECT_EQ(set("[0, 2, 3]").GetLevel(0), -1);
    EXPECT_EQ(set("[0, 2, 3]").GetLevel(1), 0);
    EXPECT_EQ(set("[-1, 2, 3]").GetLevel(2), 1);
    EXPECT_ANY_THROW(set("[3, 2, 4]"));
    // Five levels are more than the set's row can list.
    EXPECT_ANY_THROW(Table<TraitSetConfig>(
        R"({"traitSet": "Water", "impactStats": ["HP"], "conditions": [1, 2, 3, 4, 5], "values": [1, 2, 3, 4, 5]})"));
}

}  // namespace
