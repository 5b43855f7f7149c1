/*
 * Checks how completed evolution nodes become bonuses, prices and looks, using the fixture's small
 * hero table. NodeCompleted files each bonus under a scope taken from the node's name, and the
 * Evolution source books the share that fits the current hero. Changing hero therefore changes the
 * booked figure without a node being completed. Several results are read after Restart, so they
 * must come through the saved state.
 */
#include "hero_fixture.h"
#include "heroes/evolution/evolution_controller.h"

namespace {

class EvolutionTest : public HeroFixture {
protected:
    static double Booked(PlayerStats stat = PlayerStats::ATK) { return Bonus(StatsSource::Evolution, stat); }
};

// Char-1 counts once though it is completed twice, and no-scope adds nothing, so ash has 10 + 10 +
// 10 = 30. Elm shares ash's fragment type and keeps 20; sky has just the 10 of AllChar-1.
TEST_F(EvolutionTest, ScopedBonusesFollowTheCurrentHeroWithoutAnyScreen) {
    for (const char* name : {"Char-1", "Char-1", "Fragment-1", "AllChar-1", "no-scope"}) {
        EvolutionController::NodeCompleted(name, EvolutionType::AtkChar);
    }
    EvolutionController::NodeCompleted("Char-2", EvolutionType::HpChar);
    EXPECT_EQ(Booked(), 30);
    EXPECT_EQ(SavedText("evolution-bonus-stats"), "ash:0#10,2#4;CharacterFragmentForest:0#10");

    for (auto [id, atk, recovery] : {std::tuple{"elm", 20, 0}, {"sky", 10, 0}, {"sky", 10, 0}, {"ash", 30, 4}}) {
        CharacterController::ChangeCharacter(id);
        Restart();
        EXPECT_EQ(Booked(), atk) << id;
        EXPECT_EQ(Booked(PlayerStats::HPRecovery), recovery) << id;
    }
}

// The evolution target, not the current hero, owns Char-1 and Fragment-1. All-1 skips the
// Evolution source and adds its 2 to the main stats at once.
TEST_F(EvolutionTest, ABenchedHerosNodesWaitForItsTurn) {
    EvolutionModel::SetCharacterTarget(&Hero("sky"));
    EvolutionController::NodeCompleted("Char-1", EvolutionType::AtkChar);
    EvolutionController::NodeCompleted("Fragment-1", EvolutionType::AtkChar);
    EvolutionController::NodeCompleted("All-1", EvolutionType::CardLimitAll);
    EXPECT_EQ(Booked(), 0);
    EXPECT_EQ(Booked(PlayerStats::ResearchCardLimit), 0);
    EXPECT_EQ(MainModel::bonusMainStats().Get(PlayerStats::ResearchCardLimit), 2);

    double seenByListeners = 0;
    // The listener reads the bonus while the event is being raised, so sky's 10 + 10 must be
    // booked before it is called.
    CharacterController::changeCharacterEvent.Subscribe([&] { seenByListeners = Booked(); });
    CharacterController::ChangeCharacter("sky");
    EXPECT_EQ(seenByListeners, 20);
}

TEST_F(EvolutionTest, AwakeningIsPricedByTheHeroAndChangesItsLook) {
    EXPECT_EQ(EvolutionModel::GetNodeCost(EvolutionType::SkillEvolutionChar3).fragment, 7);
    GameController::UpdateResource(ResourceType::CharacterFragmentForest, 5);
    GameController::UpdateResource(ResourceType::EXPShard, 5);
    EXPECT_TRUE(EvolutionModel::IsAffordable(EvolutionType::AtkChar));
    // Five fragments would do, but ash's awakening also asks for 6 shards and 5 are held.
    EXPECT_FALSE(EvolutionModel::IsAffordable(EvolutionType::Awaken));
    EXPECT_EQ(Hero("ash").GetSkin(), "ash");
    // The table names this link from Char-1's side alone, so loading has to add the way back.
    EXPECT_EQ(EvolutionModel::GetTree()->cells[0].nearNodes, std::vector<std::string>{"Char-1"});

    EvolutionController::NodeCompleted("char-awaken", EvolutionType::Awaken);
    Restart();
    EXPECT_EQ(Hero("ash").GetSkin(), "ash_upgrade");
    EXPECT_EQ(Hero("ash").GetIcon(), "awake");
    EXPECT_FALSE(EvolutionModel::HasEvolution("elm"));
    EXPECT_EQ(EvolutionModel::GetFirstNodeTarget(), "char-awaken");
}

}  // namespace
