/*
 * Drives the quest card of the HUD by its layout ids: it taps, reads the texts and checks which
 * parts are shown. Both tests cut the loaded chain down to a single quest, so that its end is one
 * step away. The table must be in place before the layout is opened.
 */
#include "engine/localization/localization.h"
#include "quests/main/quest_bridge.h"
#include "quests/main/quest_model.h"
#include "support/hud_fixture.h"

namespace {

using QuestViewTest = HudFixture;

TEST_F(QuestViewTest, TheCardPaysOnceAndStopsGlowingAfterTheLastQuest) {
    QuestConfig config = *QuestModel::config;
    // One group, one pass, one quest: a single kill, nothing added per pass, for 30 gems. The
    // kinds and rewards come from the copied config, so "kill" and "gem" must exist there.
    config.questGroups = {{"only", 1, {{"kill", 1, 0, "gem", 30}}}};
    QuestBridge::Init(*ConfigLoader::instance().Keep(config));
    Open(R"(<include layout="hud/quest"/>)");
    // A tap at 0 of 1 must pay nothing and leave the quest in place.
    Tap("turn-in");
    EXPECT_EQ(Text("quest-description"), "Defeat enemies (0/1)");

    QuestBridge::UpdateQuestKillEnemy();
    // The kill only raises the counter; the progress update follows it before the glow is read.
    GameController::UpdateProgressQuest();
    EXPECT_TRUE(Shown("light") && Shown("notice-icon") && MainModel::isFirstQuestCompleted);
    Tap("turn-in");
    // The second tap finds the chain at its end, so the gems stay at 30 and do not become 60.
    Tap("turn-in");
    EXPECT_EQ(MainModel::totalGem(), 30);
    EXPECT_EQ(Text("quest-description"), "No more quest");
    EXPECT_FALSE(Shown("light") || Shown("notice-icon"));

    // Starting another mode takes the turn-in button away.
    GameController::startModeEvent.Raise(PlayMode::BossRush, 0);
    EXPECT_FALSE(Shown("turn-in"));
}

// The end of the chain reads as the game writes it, in Spanish too.
TEST_F(QuestViewTest, TheEndOfTheChainReadsTheSameInSpanish) {
    Localization::SetLocale(Localization::IndexOf("es"));
    QuestConfig config = *QuestModel::config;
    config.questGroups = {{"only", 1, {{"kill", 1, 0, "gem", 30}}}};
    QuestBridge::Init(*ConfigLoader::instance().Keep(config));
    // One completed quest is the whole of this chain, so the card opens already at its end.
    QuestModel::SetQuestCompleted(1);
    QuestModel::Modify();
    Open(R"(<include layout="hud/quest"/>)");
    EXPECT_EQ(Text("quest-description"), "No more quest");
    // The locale is set through a static call and is not part of this test's objects, so it is put
    // back for whatever runs next.
    Localization::SetLocale(Localization::IndexOf("en"));
}

}  // namespace
