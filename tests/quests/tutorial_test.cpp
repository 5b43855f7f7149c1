/*
 * Checks which tutorial is due for a given count of completed quests, highest stage and set of
 * finished tutorials, and how the finished ones are saved and read back. TutorialTest uses a small
 * table of three main entries and three follow-ups, and compares results as keys made of the
 * type's id and its threshold, such as "claim5". ShippedUnlocksTest takes the real tables and
 * checks that what a tutorial visits is open at its count, and that the remote thresholds agree
 * with the unlock table.
 */
#include "core/unlocks.h"
#include "quests/main/quest_model.h"
#include "quests/tutorial/tutorial_model.h"
#include "services/remote_config.h"
#include "support/game_fixture.h"

namespace {

class TutorialTest : public GameFixture {
protected:
    void Configure() override {
        // Two entries share count 5, so that the plain lookup and the one that ignores turn-in
        // tutorials can give different answers. The follow-ups hang on main entries by the same
        // number: two on 5, one on 30.
        TutorialModel::Init(Table<TutorialConfig>(R"({
            "tutorialTypes": [
                {"id": "claim", "questType": "CompleteQuest"}, {"id": "cards", "questType": "MiniCard"},
                {"id": "slot", "questType": "UnlockSkill"}, {"id": "lab", "questType": "Research"},
                {"id": "tree", "questType": "Mastery"}],
            "tutorialDatas": [
                {"tutorialId": "claim", "when": {"quests": 5}}, {"tutorialId": "cards", "when": {"quests": 5}},
                {"tutorialId": "slot", "when": {"stage": 30}}],
            "subTutorialDatas": [
                {"subTutorialId": "lab", "after": {"quests": 5}}, {"subTutorialId": "lab", "after": {"stage": 30}},
                {"subTutorialId": "tree", "after": {"quests": 5}}]
        })"));
    }

    // No entry due reads as an empty string, so a test can compare it like any key.
    static std::string KeyOf(const TutorialData* entry) { return entry ? entry->keyTutorialId : ""; }
    // Joins the keys in the order the model gives them, so the order is checked as well:
    // "lab5tree5".
    static std::string DueSubTutorials() {
        std::string keys;
        for (const SubTutorialData* entry : TutorialModel::GetAllCurrentSubTutorials()) {
            keys += TutorialKey(entry->subTutorialId, entry->unlockTutorialMainId);
        }
        return keys;
    }
};

TEST_F(TutorialTest, AQuestEntryIsDueAtItsCountOnlyAndAStageEntryUntilDone) {
    // At 5 quests and stage 30 the quest entries come before the stage entry, though all are met.
    // At 6 quests those of 5 are gone for good, done or not, while the stage entry is still due at
    // stage 80, far past its 30.
    for (auto [completed, stage, due, guided] :
         {std::tuple{4, 29, "", ""}, {5, 30, "claim5", "cards5"}, {6, 29, "", ""}, {6, 80, "slot30", "slot30"}}) {
        QuestModel::SetQuestCompleted(completed);
        MainModel::highestStage.Set(stage);
        EXPECT_EQ(KeyOf(TutorialModel::GetCurrentTutorial()), due);
        EXPECT_EQ(KeyOf(TutorialModel::GetCurrentTutorialIgnoreCompleteQuest()), guided);
    }

    // Only the second flag ends a tutorial: with the first alone "slot30" stays due. A flag once
    // set is kept, so the later call with false in first place still saves "slot30,1,1".
    GameController::UpdateTutorialCompleted("slot30", {true, false});
    EXPECT_EQ(KeyOf(TutorialModel::GetCurrentTutorial()), "slot30");
    GameController::UpdateTutorialCompleted("slot30", {false, true});
    EXPECT_EQ(KeyOf(TutorialModel::GetCurrentTutorial()), "");
    EXPECT_EQ(SavedText("tutorial-datas"), "slot30,1,1");
}

TEST_F(TutorialTest, FollowUpsComeOneMainEntryAtATime) {
    EXPECT_EQ(DueSubTutorials(), "");
    GameController::UpdateTutorialCompleted("claim5", {true, true});
    GameController::UpdateTutorialCompleted("slot30", {true, true});
    // Both main entries are finished, yet only the follow-ups of 5 are listed; "lab30" has to
    // wait. No quest count is set here, as finishing the main entry is what makes them due.
    EXPECT_EQ(DueSubTutorials(), "lab5tree5");
    GameController::UpdateSubTutorialCompleted("lab", 5, {true, true});
    Restart();
    // Finishing "lab5" is enough to move on to the follow-ups of 30: "tree5" is no longer listed.
    // The restart shows that this comes from the save.
    EXPECT_EQ(DueSubTutorials(), "lab30");
}

// An entry whose type the list lacks starts nothing: the guided walk passes over it at its quest count, so the entry
// behind it is guided, and a follow-up after no entry of the list never falls due.
TEST_F(TutorialTest, AnEntryOfNoTypeAndAFollowUpAfterNoEntryLoadAndStartNothing) {
    // Takes the place of the table from Configure for this test. "gone" is used as an entry and as
    // a follow-up but is missing from the types.
    TutorialModel::Init(Table<TutorialConfig>(R"({
        "tutorialTypes": [{"id": "cards", "questType": "MiniCard"}, {"id": "lab", "questType": "Research"}],
        "tutorialDatas": [{"tutorialId": "gone", "when": {"quests": 5}}, {"tutorialId": "cards", "when": {"quests": 5}}],
        "subTutorialDatas": [{"subTutorialId": "lab", "after": {"quests": 9}}, {"subTutorialId": "gone", "after": {"quests": 5}}]
    })"));
    QuestModel::SetQuestCompleted(5);
    EXPECT_EQ(KeyOf(TutorialModel::GetCurrentTutorial()), "gone5");
    EXPECT_EQ(KeyOf(TutorialModel::GetCurrentTutorialIgnoreCompleteQuest()), "cards5");
    GameController::UpdateTutorialCompleted("gone5", {true, true});
    // This is the follow-up's key, which happens to read like that of the main entry just
    // finished. The follow-up after 9 is absent, since no main entry has that number.
    EXPECT_EQ(DueSubTutorials(), "gone5") << "the view starts nothing for it";
}

TEST_F(TutorialTest, UnreadableEntriesAreSkippedAndTheRestKept) {
    SetSavedText("tutorial-datas", "a1,1,0;a1,0,1;junk;b2,x,1;c24,2,1");
    // Of "a1" given twice the first entry counts. "junk" has no fields and "b2" has a letter for a
    // flag, so both go. In "c24" the 2 is read as an unset flag and the entry stays.
    EXPECT_EQ(TutorialModel::Dictionary2TupleToString(TutorialModel::tutorials()), "a1,1,0;c24,0,1");
    EXPECT_TRUE(TutorialModel::IsTutorialCompleted("c", 24));
}

using ShippedUnlocksTest = BootedGameFixture;

// A masked step on a locked button would hold the player for good.
TEST_F(ShippedUnlocksTest, NoTutorialLeadsToSomethingStillLocked) {
    using enum QuestTutorialType;
    // What each kind of tutorial makes the player open or press, by the names in the unlock table.
    // A tutorial that gains a step on another screen needs that name added here. The kind
    // BullDemonKing goes with the feature "dwarven-king".
    const OrderedMap<QuestTutorialType, std::vector<const char*>> visits{
        {SummonGear, {"summon", "summon-gear", "equipment", "weapon", "armor"}},
        {SummonSkill, {"summon-skill", "skills", "skill-slot-1", "auto-cast"}},
        {SummonCompanion, {"summon-companion", "companions", "companion-slot-1"}},
        {BossRush, {"modes", "boss-rush"}},
        {GoldRush, {"modes", "gold-rush"}},
        {VillageRaid, {"modes", "village-raid"}},
        {BullDemonKing, {"modes", "dwarven-king"}},
        {MiniCard, {"castle", "cards"}},
        {Research, {"research"}},
        {Mastery, {"mastery"}},
        {Trait, {"traits"}},
        {Relic, {"relics"}},
    };
    // Sets the count to the very number at which the tutorial starts, since a feature that opens
    // one quest later would still be locked under the mask. EXPECT lets one run list all the
    // locked features.
    const auto expectOpen = [&](const std::string& typeId, int completedQuests) {
        QuestModel::SetQuestCompleted(completedQuests);
        for (const char* feature : visits.Get(TutorialModel::GetTutorialType(typeId)->questType)) {
            EXPECT_TRUE(Unlocks::IsUnlocked(feature)) << feature << " in " << typeId;
        }
    };
    for (const TutorialData& entry : TutorialModel::config->tutorialDatas) expectOpen(entry.tutorialId, entry.questId);
    // A follow-up is checked at the number of the main entry it comes after, the earliest point at
    // which it can start.
    for (const SubTutorialData& entry : TutorialModel::config->subTutorialDatas) {
        expectOpen(entry.subTutorialId, entry.unlockTutorialMainId);
    }
}

// These thresholds stand in two places, the remote config's starting values and the unlock table.
// Whoever changes a rule in the table has to change the value there too.
TEST_F(ShippedUnlocksTest, TheRemoteThresholdsStartFromWhatTheUnlockTableSays) {
    EXPECT_EQ(RemoteConfig::questShowButtonSetting, Unlocks::Rule("settings").conditionValue);
    EXPECT_EQ(RemoteConfig::questActivateDifficultyArrowDungeon, Unlocks::Rule("mode-arrows").conditionValue);
    EXPECT_EQ(RemoteConfig::questUnlockAutoSummon, Unlocks::Rule("auto-summon").conditionValue);
}

}  // namespace
