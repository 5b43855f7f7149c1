/*
 * Takes toys through creating, enhancing, equipping, fusing and saving, using a small table whose
 * numbers make each total traceable to its rows. The tests act through ToyController, then read
 * the result from ToyModel, from the booked stat bonuses and from the saved text. Restart shows
 * what survives in the save alone. A toy's own ATK and HP count as soon as it is owned, while its
 * buffs count only when a hero wears it.
 */
#include "engine/scene/scene.h"
#include "engine/ui/widgets.h"
#include "equipment/toys/toy_config.h"
#include "equipment/toys/toy_controller.h"
#include "equipment/toys/toy_fuse_plan.h"
#include "equipment/toys/toy_model.h"
#include "equipment/toys/views/toy_look.h"
#include "heroes/roster/character_config.h"
#include "heroes/roster/character_model.h"
#include "support/game_fixture.h"

namespace {

using enum PlayerStats;

// Stat rows are indexed by level and a new toy starts at level 1, so row 0 of Common holds 9s that
// would show up in a total if the index slipped. The last row is the top level: 3 for Common, 2
// for Rare and Epic, 0 for Legendary. A new toy gets one buff for each unlock rarity it has
// reached: none for Common, one for Rare, two for Epic.
constexpr const char* TOYS = R"({
    "toys": [{"itemID": "boat", "rarity": "Common", "fuseCost": 1, "targetFuseToys": ["frog"]},
             {"itemID": "frog", "rarity": "Rare", "fuseCost": 1, "targetFuseToys": ["kite"]},
             {"itemID": "kite", "rarity": "Epic", "fuseCost": 1, "targetFuseToys": ["kite"]},
             {"itemID": "star", "rarity": "Legendary", "fuseCost": 1, "targetFuseToys": ["star"]},
             {"itemID": "drum", "rarity": "Legendary", "targetFuseToys": ["star"]}],
    "toyRarityConfigs": [
        {"rarity": "Common", "toyStatsByRarityContainer": {"toyStatsByRarities": [{"atk": 9, "hp": 9}, {"atk": 1, "hp": 2}, {"atk": 2, "hp": 4}, {"atk": 3, "hp": 6}]}},
        {"rarity": "Rare", "toyStatsByRarityContainer": {"toyStatsByRarities": [{"atk": 0, "hp": 0}, {"atk": 10, "hp": 20}, {"atk": 20, "hp": 40}]}},
        {"rarity": "Epic", "toyStatsByRarityContainer": {"toyStatsByRarities": [{"atk": 0, "hp": 0}, {"atk": 50, "hp": 60}, {"atk": 70, "hp": 80}]}},
        {"rarity": "Legendary", "toyStatsByRarityContainer": {"toyStatsByRarities": [{"atk": 1, "hp": 1}]}}],
    "toyEnhanceCostContainer": {"toyEnhanceCosts": [{"cost": 0}, {"cost": 10}, {"cost": 20}, {"cost": 30}]},
    "buffUnlockConditions": ["Uncommon", "Epic", "Legendary"],
    "toyBuffs": [{"impactStats": "GoldBonus", "baseValue": 5, "increasePerLevel": 0.5}]})";

class ToysTest : public GameFixture {
protected:
    void Configure() override {
        heroes.characters.resize(2);
        heroes.characters[0].characterID = "ann";
        heroes.characters[1].characterID = "bob";
        // The model keeps a pointer, so the heroes live in the fixture and not in this function.
        CharacterModel::characterConfig = &heroes;
        ToyModel::Init(Table<ToyConfig>(TOYS));
    }

    // The id must be in the table, as the lookup is dereferenced unchecked.
    static ToyHandle Create(const std::string& id) {
        return ToyController::CreateToy(*ToyModel::toyConfig->GetToy(id));
    }
    static double Booked(PlayerStats stat) { return Bonus(StatsSource::Toy, stat); }

    CharacterConfig heroes;
};

TEST_F(ToysTest, ANewToyIsSavedWithABuffPerOpenSlotAndCountsAtOnce) {
    EXPECT_TRUE(Create("boat")->buffs.empty());
    const ToyHandle kite = Create("kite");
    ToyController::ActivateToyLock(kite, true);
    EXPECT_EQ(kite->buffs.size(), 2u);

    Restart();
    ASSERT_EQ(ToyModel::toyDataContainer().toyDatas.size(), 2u);
    // The old handle still holds the toy from before the restart, so this compares the loaded
    // record with it by value.
    EXPECT_EQ(*ToyModel::GetToyData(kite->toyDataID), *kite);
    EXPECT_NE(SavedText("toy-datas").find("<locked>true</locked>"), std::string::npos);
    // A text that holds nothing leaves its element out.
    const ToyHandle kept = ToyModel::GetToyData(kite->toyDataID);
    kept->toyID.clear();
    // The lock call is here to write the save after the direct edit above.
    ToyController::ActivateToyLock(kept, false);
    const std::string saved = SavedText("toy-datas");
    // The open-ended search would also find an empty or self-closed element, but not toyDataID.
    // First and last match must both be the boat's.
    EXPECT_EQ(saved.find("<toyID"), saved.find("<toyID>boat</toyID>"));
    EXPECT_EQ(saved.rfind("<toyID"), saved.find("<toyID")) << saved;
    EXPECT_EQ(SavedText("equipped-toys"), "ann:;bob:");
    // Boat and kite at level 1 give 1 + 50 ATK and 2 + 60 HP. The kite's buffs add no gold because
    // nobody wears it.
    EXPECT_EQ(std::tuple(Booked(ATK), Booked(HP), Booked(GoldBonus)), std::tuple(51, 62, 0));
}

TEST_F(ToysTest, TheEnhanceCheckCountsAffordableLevelsUpToTheTop) {
    const ToyHandle boat = Create("boat");
    // From level 1 the next two levels cost 10 and 20. With 9 nothing is affordable but the next
    // price is still reported, 29 pays for one level, 30 for both, and 999 buys no more because
    // level 3 is the top.
    for (const auto& [clockwork, expected] : {std::pair{9, ToyEnhanceCheck{false, false, 10, 10, 0}},
                                              {29, {true, false, 10, 10, 1}},
                                              {30, {true, false, 10, 30, 2}},
                                              {999, {true, false, 10, 30, 2}}}) {
        MainModel::totalResources.Set({{ResourceType::Clockwork, clockwork}});
        EXPECT_EQ(boat->CheckEnhanceable(), expected) << clockwork;
    }
    ToyController::EnhanceToy(boat, 2, 30);
    EXPECT_EQ(boat->CheckEnhanceable(), ToyEnhanceCheck{.isMax = true});
    EXPECT_EQ(MainModel::GetResource(ResourceType::Clockwork), 969);
    EXPECT_EQ(Booked(HP), 6);
}

// The top comes first: a toy of a one-row table stands at its top at level 0 and reads MAX there.
TEST_F(ToysTest, TheLevelReadsMaxAtTheTopAndNothingBelowLevelOne) {
    Label& label = Scene::root().CreateChild("level").Add<Label>();
    // One label serves all the cases, so each call has to set it afresh, whatever the case before
    // left.
    for (const auto& [toyID, level, expected] :
         {std::tuple{"boat", 0, ""}, {"boat", 2, "Lv 2"}, {"boat", 3, "MAX"}, {"star", 0, "MAX"}}) {
        ToyData toy;
        toy.toyID = toyID;
        toy.toyEnhanceLevel = level;
        ToyLook::ShowLevelOrMax(toy, label);
        EXPECT_EQ(label.node().active() ? label.text() : "", expected) << toyID << " " << level;
    }
}

TEST_F(ToysTest, BuffsCountOnceWhileSomeHeroWearsTheToy) {
    const ToyHandle frog = Create("frog");
    const ToyHandle boat = Create("boat");
    ToyController::EquipToy(frog->toyDataID, "ann", true);
    ToyController::EquipToy(frog->toyDataID, "bob", true);
    EXPECT_EQ(ToyModel::GetEquippedToy("ann"), nullptr);
    EXPECT_EQ(ToyModel::GetToyEquippedCharacter(*frog), &heroes.characters[1]);
    // One buff at level 1: 5 + 0.5 * 1.
    EXPECT_EQ(Booked(GoldBonus), 5.5);

    ToyController::EnhanceToy(frog, 1, 0);
    ToyController::UnlockToyBuff(frog);
    // Ann no longer wears the frog, so taking it off her must leave it on bob.
    ToyController::EquipToy(frog->toyDataID, "ann", false);
    // Two buffs at level 2: 2 * (5 + 0.5 * 2).
    EXPECT_EQ(Booked(GoldBonus), 12);

    // A hero wears one toy at a time, so the boat pushes the frog off. It has no buffs of its own,
    // and the gold falls to 0.
    ToyController::EquipToy(boat->toyDataID, "bob", true);
    EXPECT_FALSE(ToyModel::IsToyEquipped(frog->toyDataID));
    EXPECT_EQ(Booked(GoldBonus), 0);
}

// A damaged save that has the toy worn under the empty id: put on a hero, the toy leaves that entry, and the hero is
// seen to wear it.
TEST_F(ToysTest, AToyWornUnderTheEmptyIdMovesWholeToTheHero) {
    const ToyHandle frog = Create("frog");
    SetSavedText("equipped-toys", ":" + frog->toyDataID + ";ann:;bob:");
    ToyController::EquipToy(frog->toyDataID, "bob", true);
    EXPECT_EQ(ToyModel::GetToyEquippedCharacter(*frog), &heroes.characters[1]);
    EXPECT_EQ(SavedText("equipped-toys"), ":;ann:;bob:" + frog->toyDataID);
}

TEST_F(ToysTest, AFuseKeepsTheToyAndWithdrawsItsMaterials) {
    const ToyHandle toy = Create("boat");
    const ToyHandle material = Create("frog");
    ToyController::EnhanceToy(toy, 2, 0);
    ToyController::EquipToy(material->toyDataID, "bob", true);

    size_t keptDuringEvent = 0;
    ToyController::fuseToyEvent.Subscribe([&] { keptDuringEvent = ToyModel::toyDataContainer().toyDatas.size(); });
    ToyController::FuseToy({toy}, {material});
    // Listeners run while the material is still in the container.
    EXPECT_EQ(keptDuringEvent, 2u);
    EXPECT_TRUE(toy->buffs.empty()) << "Rare opens no buff slot";
    // A fused toy keeps its level even above the new rarity's top, here 3 against 2. The gold the
    // worn material gave is gone with it.
    EXPECT_EQ(std::tuple(Booked(ATK), Booked(GoldBonus)), std::tuple(20, 0)) << "level 3 reads the last Rare row";

    ToyController::FuseToy({toy}, {});
    // The handle outlives the withdrawn toy; enhancing it must not bring the toy back into the
    // save.
    ToyController::EnhanceToy(material, 1, 5);
    Restart();
    ASSERT_EQ(ToyModel::toyDataContainer().toyDatas.size(), 1u);
    const ToyData& saved = *ToyModel::toyDataContainer().toyDatas[0];
    // Fusing adds a buff only when the new rarity is itself in the unlock list: none at Rare, one
    // at Epic.
    EXPECT_EQ(std::tuple(saved.toyID, saved.toyEnhanceLevel, saved.buffs.size()), std::tuple("kite", 3, 1u));
    EXPECT_EQ(Booked(ATK), 70);
}

// A toy that sets no fuse cost takes three materials: its first free toy is fused with the next three.
TEST_F(ToysTest, AToyAtTheDefaultFuseCostTakesThreeMaterials) {
    std::vector<ToyHandle> drums;
    for (int i = 0; i < 5; ++i) drums.push_back(Create("drum"));
    const ToyFusePlan plan = ToyFusePlan::ForAll({ItemRarity::Legendary});
    EXPECT_EQ(plan.fusedToys, (std::vector{drums[0]}));
    // The fifth drum stays out, with no materials left for a fuse of its own.
    EXPECT_EQ(plan.materials, (std::vector{drums[1], drums[2], drums[3]}));
}

TEST_F(ToysTest, DamagedRecordsDoNotStopTheGame) {
    SetSavedText("toy-datas",
                 "<ToyDataContainer><toyDatas><ToyData><toyDataID>a</toyDataID><toyID>gone</toyID>"
                 "</ToyData></toyDatas></ToyDataContainer>");
    const ToyHandle orphan = ToyModel::GetToyData("a");
    ASSERT_TRUE(orphan);
    // The toy's id is not in the table, so there are no costs or stats to look up, and the fuse
    // below has no target to turn it into.
    EXPECT_FALSE(orphan->CheckEnhanceable().canEnhance);
    ToyController::FuseToy({orphan}, {});
    EXPECT_EQ(orphan->toyID, "gone");

    SetSavedText("toy-datas", "<ToyDataCont");
    Restart();
    Create("boat");
    EXPECT_EQ(ToyModel::toyDataContainer().toyDatas.size(), 1u);
    // The broken text is set aside under its own key, so saving the new boat does not wipe it out.
    EXPECT_EQ(SavedText("toy-datas-unreadable"), "<ToyDataCont");
}

}  // namespace
