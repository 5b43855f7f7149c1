/*
 * Plays the special battle modes and checks their outcomes, quests, records, countdown and
 * pictures. Start opens the field, listens for outcomes, sets the hero's stats and only then
 * starts the mode; a test that plays several modes calls Restart before each. Outcomes gather as
 * words in one string, so comparing it whole also catches a second outcome. Tests that change a
 * mode's config do so before Start, and those that need exact damage give the hero no attack and
 * strike the foe themselves.
 */
#include "battle/difficulty/difficulty_model.h"
#include "battle/field/battle_field_controller.h"
#include "battle/modes/bar_modes.h"
#include "engine/assets/data_files.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/skeleton.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "heroes/roster/character.h"
#include "heroes/roster/character_model.h"
#include "modes/angry_giant/angry_giant_model.h"
#include "modes/core/mode_controller.h"
#include "modes/core/play_mode_loader.h"
#include "modes/core/secret_undead_room_config.h"
#include "quests/daily/daily_quest_model.h"
#include "quests/main/quest_model.h"
#include "support/battle_fixture.h"

namespace {

class SpecialModeTest : public BattleFixture {
protected:
    // Clears the outcomes first, since a test may call this repeatedly on one fixture. The stats
    // come before StartMode so that the mode begins with them, and recovery is 0 so that a hero
    // with 1 health is not healed. The legion is the current hero alone, so a test that wants more
    // members must set them after this call.
    void Start(PlayMode mode, double attack, double health) {
        OpenField();
        m_outcomes.clear();
        GameController::winBattleEvent.Subscribe([this] { m_outcomes += "win "; });
        GameController::failBattleEvent.Subscribe([this] { m_outcomes += "fail "; });

        // The legion's option popup.
        GameController::openSecondZonePopupEvent.Subscribe([] {
            // Chooses for the player: the speed goes back to 1 and the field changes, posted to
            // the scene instead of done inside the event's own handler.
            Scene::Post([] {
                GameController::UpdateBattleSpeed(1);
                GameController::ChangeBattleField();
            });
        });
        Stat(PlayerStats::ATK) = attack;
        Stat(PlayerStats::ASPD) = 6;
        Stat(PlayerStats::HP) = health;
        Stat(PlayerStats::HPRecovery) = 0;
        ModeModel::currentCharacterSelectLegion = {CharacterModel::currentCharacter()};
        GameController::StartMode(mode, 0);
    }

    // Whatever else happens after the first outcome, there is no second.
    std::string Finish() {
        // Waits up to 300 seconds for an outcome, then provokes another with a deadly blow and a
        // failed stage. Outcomes are appended, so a second would give "win fail " and break the
        // caller's comparison.
        RunUntil([this] { return !m_outcomes.empty(); }, 300);
        GameController::PlayerTakeDamage(1e300);
        logic().currentMode()->FailStage();
        Run(3);
        return m_outcomes;
    }

    // Each outcome as a word and a space, in the order raised.
    std::string m_outcomes;
};

TEST_F(SpecialModeTest, EachRunsToOneOutcomeAndBackToTheCampaign) {
    const struct {
        PlayMode mode;
        const char* whenWeak;
    } cases[] = {
        {PlayMode::BossRush, "fail "},         {PlayMode::GoldRush, "fail "}, {PlayMode::VillageRaid, "fail "},
        {PlayMode::DwarvenKing, "win "},       {PlayMode::Legion, "fail "},   {PlayMode::SecretUndeadRoom, "win "},
        {PlayMode::AngryGiantNewbie, "fail "},
    };
    for (const auto& [mode, whenWeak] : cases) {
        for (const bool strong : {true, false}) {
            SCOPED_TRACE(fmt::format("{}, strong: {}", NameOf(mode), strong));
            Restart();
            // The strong hero has 1e60 attack and health; the weak one has no attack and 1 health.
            // The king and the undead room still end in a win for the weak hero.
            Start(mode, strong ? 1e60 : 0, strong ? 1e60 : 1);
            EXPECT_EQ(Finish(), strong ? "win " : whenWeak);
            // The weak run of this room is also a "win ", so this flag is what tells the two runs
            // apart.
            if (mode == PlayMode::SecretUndeadRoom) EXPECT_EQ(ModeModel::undeadRoomWin, strong);
            if (mode == PlayMode::BossRush && strong) {
                // Kills count toward the day's quests in every mode, and the win once.
                EXPECT_GT(DailyQuestModel::GetCollectQuest(DailyQuestPropertyType::DefeatEnemy), 0);
                EXPECT_EQ(DailyQuestModel::GetCollectQuest(DailyQuestPropertyType::BossRush), 1);
            }

            // A finished battle can leave the speed at 0, and the campaign hero would then never
            // come to attack.
            GameController::UpdateBattleSpeed(1);
            GameController::StartMode(PlayMode::Normal, -1);
            EXPECT_TRUE(RunUntil([] { return logic().player()->IsAttack(); }));
        }
    }
}

TEST_F(SpecialModeTest, AModeMissingFromTheDataIsReportedRatherThanFoughtOnNothing) {
    OpenField();
    // Erasing from a copy leaves the shipped list of modes whole for the other tests.
    PlayModeLoader without = *ModeModel::config;
    std::erase_if(without.playModeConfigs, [](const auto& config) { return config->playMode == PlayMode::GoldRush; });
    const PlayModeLoader* shipped = std::exchange(ModeModel::config, &without);
    // An EXPECT, not an ASSERT, so that a failure still reaches the next line. The shared pointer
    // must be put back before the local copy it points to goes out of scope.
    EXPECT_THROW(GameController::StartMode(PlayMode::GoldRush, 0), DataError);
    ModeModel::config = shipped;
}

TEST_F(SpecialModeTest, AWonBossRushStopsTheBattleWithItsLastCountShown) {
    // Shortens the rush to three waves, so the last count shown must be 3/3.
    ModeModel::config->GetModeConfig<BossRushConfig>(PlayMode::BossRush)->maxWave = 3;
    std::string label;
    GameController::updateLevelTextEvent.Subscribe([&label](PlayMode, const std::string& text) { label = text; });
    Start(PlayMode::BossRush, 1e60, 1e60);
    RunUntil([this] { return !m_outcomes.empty(); }, 300);
    EXPECT_EQ(m_outcomes, "win ");
    // The count follows a markup tag, hence the quote and bracket before it.
    EXPECT_THAT(label, testing::EndsWith("\"> 3/3"));
    EXPECT_EQ(MainModel::battleSpeed, 0);
}

// The rush quests stand at the highest difficulty won; the king's counts wins.
TEST_F(SpecialModeTest, AWinRaisesTheDungeonQuestOnlyUpToTheDifficultyWon) {
    // Difficulties count from 0 and the quest from 1, so a rush gives the larger of before and
    // difficulty + 1: 3 at difficulty 4 becomes 5, while 7 stays 7. The king goes from 7 to 8
    // whatever the difficulty, and the legion has no such quest and stays at 0.
    const struct {
        PlayMode mode;
        int before, difficulty, after;
    } cases[] = {
        {PlayMode::BossRush, 3, 4, 5},    {PlayMode::BossRush, 7, 4, 7},    {PlayMode::GoldRush, 0, 0, 1},
        {PlayMode::VillageRaid, 2, 2, 3}, {PlayMode::DwarvenKing, 7, 0, 8}, {PlayMode::Legion, 0, 5, 0},
    };
    logic();
    for (const auto& [mode, before, difficulty, after] : cases) {
        SCOPED_TRACE(fmt::format("{} from {}", NameOf(mode), before));
        // The update takes a difference, not a total: after the first case leaves 5, the second
        // passes 2 to begin at 7.
        QuestModel::UpdateQuestDungeon(mode, before - QuestModel::GetQuestDungeon(mode));
        ModeModel::currentDifficultyMode = difficulty;
        GameController::WinBattle(mode);
        EXPECT_EQ(QuestModel::GetQuestDungeon(mode), after);
    }
}

TEST_F(SpecialModeTest, TheKingsRecordIsTheDamageReallyDone) {
    auto& config = *ModeModel::config->GetModeConfig<DwarvenKingConfig>(PlayMode::DwarvenKing);
    config.maxWave = 3;
    const double first = config.GetKingData(0).second;
    const double second = config.GetKingData(1).second;
    Start(PlayMode::DwarvenKing, 0, 1e60);
    EnemyBase& king = AwaitFoe();
    // Breaks the first bar and carries a quarter of the second bar's health into it, leaving three
    // quarters.
    king.TakeDamage(first + second / 4, false);
    EXPECT_DOUBLE_EQ(king.health(), second * 0.75);
    // This blow is a quarter bar more than what is left. The record must come to first + second,
    // without that excess.
    king.TakeDamage(second, false);
    EXPECT_EQ(Finish(), "win ");
    EXPECT_DOUBLE_EQ(ModeModel::currentDwarvenResult.damage, first + second);
}

TEST_F(SpecialModeTest, TheKingsFrameBlinksAndItsChestCountsOnlyWhenANewBarBeginsWhole) {
    auto& config = *ModeModel::config->GetModeConfig<DwarvenKingConfig>(PlayMode::DwarvenKing);
    config.maxWave = 4;
    Start(PlayMode::DwarvenKing, 0, 1e60);
    EnemyBase& king = AwaitFoe();
    const Image& frame = *Scene::FindByName("board-progress")->Get<Image>();
    Label& chest = *Scene::FindByName("amount-chest")->Get<Label>();
    // Samples the frame's alpha while time runs and returns the least seen. The condition is never
    // met, as alpha does not go below 0, so the whole span is always run.
    const auto lowest = [&](double seconds) {
        float alpha = 1;
        RunUntil([&] { return (alpha = std::min(alpha, frame.alpha())) < 0; }, seconds);
        return alpha;
    };

    // Half a bar breaks nothing: no blink in 0.6 seconds, and the chest count stays at 1.
    king.TakeDamage(config.GetKingData(0).second / 2, false);
    EXPECT_EQ(lowest(0.6), 1);
    EXPECT_EQ(chest.plainText(), "1");

    // Takes exactly what is left, so the next bar begins whole; that is the case that blinks and
    // counts a chest.
    king.TakeDamage(king.health(), false);
    EXPECT_LT(lowest(0.3), 0.1);
    EXPECT_EQ(chest.plainText(), "2");
    // With the 0.3 seconds already sampled, this makes 0.6, by which time the blink must be over.
    Run(0.3);
    EXPECT_EQ(frame.alpha(), 1);

    // Once the blink has ended, the next bar blinks anew.
    king.TakeDamage(king.health(), false);
    Run(0.1);
    EXPECT_LT(frame.alpha(), 1);
    EXPECT_EQ(chest.plainText(), "3");
}

TEST_F(SpecialModeTest, OneBlowBreaksSeveralOfTheGiantsBars) {
    auto& config = *ModeModel::config->GetModeConfig<AngryGiantConfig>(PlayMode::AngryGiantNewbie);
    const auto bar = [&](int index) { return config.GetAngryGiantData(0, 0, index).second; };
    config.maxWave = 5;
    Start(PlayMode::AngryGiantNewbie, 0, 1e60);
    EnemyBase& giant = AwaitFoe();
    // Ends bars 0 and 1 and half of bar 2, so the wave is 2 and half that bar's health remains.
    giant.TakeDamage(bar(0) + bar(1) + bar(2) / 2, false);
    EXPECT_EQ(logic().currentMode()->currentWave(), 2);
    EXPECT_DOUBLE_EQ(giant.health(), bar(2) / 2);

    // Ends bars 2 and 3 in one blow. With five bars the last, index 4, is still to come, so the
    // giant lives.
    giant.TakeDamage(giant.health() + bar(3), false);
    EXPECT_EQ(logic().currentMode()->currentWave(), 4);
    EXPECT_FALSE(giant.IsDead());
}

TEST_F(SpecialModeTest, TheCountdownRunsInBattleSecondsAndFailsTheRun) {
    Start(PlayMode::GoldRush, 0, 1e60);
    const double limit = logic().currentMode()->timePlayMode() + Stat(PlayerStats::BattleTimeLimit);
    GameController::UpdateBattleSpeed(0);
    // Five seconds at speed 0 must not count toward the limit; the clock is read only after them.
    Run(5);
    GameController::UpdateBattleSpeed(2);
    const double from = Time::now();
    RunUntil([this] { return !m_outcomes.empty(); });
    EXPECT_EQ(m_outcomes, "fail ");
    // At speed 2 the limit passes in half the time: a limit of 30 would give 15.5 seconds, with
    // one second of tolerance.
    EXPECT_NEAR(Time::now() - from, (limit + 1) / 2, 1);
}

TEST_F(SpecialModeTest, WhatGlidesInHaltsInFullView) {
    for (const PlayMode mode : {PlayMode::GoldRush, PlayMode::VillageRaid}) {
        Restart();
        Start(mode, 0, 1e60);
        const EnemyBase& standing = AwaitFoe();
        // Gives the foe time to glide in and halt before its right edge is measured against the
        // camera's view.
        Run(4);
        const Rect figure = standing.node().Find("skeleton")->Get<Skeleton>()->worldBounds();
        EXPECT_LT(figure.max.x, Camera::view().max.x) << NameOf(mode);
    }
}

TEST_F(SpecialModeTest, TheHoardShakesAtEveryHitButSpillsOnlyForEachTwentieth) {
    Start(PlayMode::GoldRush, 0, 1e60);
    EnemyBase& hoard = AwaitFoe();
    Skeleton& figure = *hoard.node().Find("skeleton")->Get<Skeleton>();
    // Counts the coin spills now active on the field. No time runs between the blows below, so
    // earlier spills are still up and the count adds up.
    const auto spills = [] {
        const Ref<Node> field = BattleFieldController::instance()->lastBattleField();
        return std::ranges::count_if(field->children(), [](const auto& child) {
            return child->active() && child->layoutName() == "battle/effects/coin-spill";
        });
    };

    // Small blows add up from the last spill, and a great one spills once.
    const double full = hoard.health();
    // A spill needs 0.05 of full health since the last one. 0.03 + 0.03 spills, and the sum starts
    // again; 0.045 falls short, though the total of 0.105 has passed a second twentieth; 0.01 more
    // makes 0.055 and spills. The 0.4 holds eight twentieths but spills once, and the last 0.01 is
    // too little.
    for (const auto& [share, spilled] : {std::pair{0.03, 0}, {0.03, 1}, {0.045, 1}, {0.01, 2}, {0.4, 3}, {0.01, 3}}) {
        // Empties the hit's track, so the "hit" found below can only come from this blow.
        figure.ClearTrack(1);
        hoard.TakeDamage(full * share, false);
        EXPECT_EQ(spills(), spilled) << share;
        EXPECT_EQ(figure.animationName(1), "hit");
        EXPECT_EQ(figure.animationName(0), "idle");
    }
    // The hit plays once and leaves its track by itself, while idle keeps playing beneath on track
    // 0.
    EXPECT_TRUE(RunUntil([&] { return figure.animationName(1).empty(); }, 2));
}

// Its burst of coins is a picture that the hit switches on; it outlasts the start of the fade back to rest.
TEST_F(SpecialModeTest, TheHoardsBurstShowsThroughItsHitAndIntoTheFadeOut) {
    Start(PlayMode::GoldRush, 0, 1e60);
    EnemyBase& hoard = AwaitFoe();
    const Skeleton& figure = *hoard.node().Find("skeleton")->Get<Skeleton>();
    const auto burst = [&] { return !figure.PoseOf("burst").hidden; };
    EXPECT_FALSE(burst());

    hoard.TakeDamage(1, false);
    Run(0.05);
    EXPECT_TRUE(burst());
    // The track is already empty here, yet the burst must still show, because the pose is still
    // fading back to rest.
    EXPECT_TRUE(RunUntil([&] { return figure.animationName(1).empty(); }, 2));
    EXPECT_TRUE(burst());
}

TEST_F(SpecialModeTest, TheLegionFightsOnWithItsNextHeroAgainstTheSameFoes) {
    const std::string first = CharacterModel::currentCharacter();
    const std::string second = CharacterModel::characterConfig->characters.at(1).characterID;
    CharacterModel::CollectCharacter(second);
    Start(PlayMode::Legion, 0, 1e60);
    // Must follow Start, which sets a legion of one.
    ModeModel::currentCharacterSelectLegion = {first, second};
    // Takes the place of the switch animation and reports arrival at once, so the next hero is in
    // before PlayerTakeDamage returns and the checks need no running time.
    ModeController::updateSwitchLegionCharacterEvent.Subscribe([](Vec2, const Action& arrived) { arrived(); });
    const EnemyBase& foe = AwaitFoe();

    // The first death brings in the second hero at full health, with the foe still there and no
    // outcome.
    GameController::PlayerTakeDamage(1e300);
    EXPECT_EQ(CharacterModel::currentCharacter(), second);
    EXPECT_EQ(logic().player()->health(), GameLogic::GetPlayerHP());
    EXPECT_TRUE(foe.IsVisible());
    EXPECT_EQ(m_outcomes, "");

    // With nobody left to step in, the run fails and the hero chosen before it is current again.
    GameController::PlayerTakeDamage(1e300);
    EXPECT_EQ(CharacterModel::currentCharacter(), first);
    EXPECT_EQ(m_outcomes, "fail ");
}

TEST_F(SpecialModeTest, AClearedUndeadRoomHasDroppedEveryChestOfItsScript) {
    const auto& config = *ModeModel::config->GetModeConfig<SecretUndeadRoomConfig>(PlayMode::SecretUndeadRoom);
    int scripted = 0, dropped = 0;
    for (const SecretUndeadRoomWave& wave : config.waveContainer) {
        for (const SecretUndeadRoomStone& stone : wave.stone) scripted += stone.amountChest;
    }
    // Subscribed before the start so that no drop is missed.
    ModeController::updateChestEarringEvent.Subscribe([&](Vec2, EarringChestType, int amount) { dropped += amount; });
    Start(PlayMode::SecretUndeadRoom, 1e60, 1e60);
    Finish();
    // Keeps the comparison below from passing on 0 and 0.
    EXPECT_GT(dropped, 0);
    EXPECT_EQ(dropped, scripted);
}

TEST_F(SpecialModeTest, TheUndeadRoomsSpeedsLastOnlyAsLongAsTheRoom) {
    const auto& room = *ModeModel::config->GetModeConfig<SecretUndeadRoomConfig>(PlayMode::SecretUndeadRoom);
    const LevelDifficultyConfig& stages = DifficultyModel::config;
    // Were the two speeds equal, the checks below could not tell whether the room's speed was set
    // or taken back.
    ASSERT_NE(room.enemySpeed, stages.basicEnemyStats.baseMoveSpeed);
    Start(PlayMode::SecretUndeadRoom, 1e60, 1e60);
    EXPECT_EQ(DifficultyModel::speedEnemyBase(), room.enemySpeed);
    EXPECT_EQ(DifficultyModel::speedBossBase(), room.bossSpeed);
    // Leaves the room unfinished, so the speeds must be restored by the change of mode, not by an
    // outcome.
    GameController::StartMode(PlayMode::Normal, -1);
    EXPECT_EQ(DifficultyModel::speedEnemyBase(), stages.basicEnemyStats.baseMoveSpeed);
    EXPECT_EQ(DifficultyModel::speedBossBase(), stages.bossEnemyStats.baseMoveSpeed);
}

TEST_F(SpecialModeTest, AKillDuringTheUndeadRoomsClosingFadeStillDropsItsChest) {
    const auto& config = *ModeModel::config->GetModeConfig<SecretUndeadRoomConfig>(PlayMode::SecretUndeadRoom);
    int dropped = 0;
    ModeController::updateChestEarringEvent.Subscribe([&](Vec2, EarringChestType, int amount) { dropped += amount; });
    // Without attack the hero fells nobody, so the chests counted come from the kills reported
    // below.
    Start(PlayMode::SecretUndeadRoom, 0, 1e60);
    Run(1);
    int scripted = 0;
    for (const SecretUndeadRoomStone& stone : config.currentSecretWave().stone) scripted += stone.amountChest;
    ASSERT_GT(scripted, 0);

    // The timer runs out; a bolt already in flight fells the wave's foes while the screen fades.
    logic().currentMode()->FailStage();
    // Reports the count of remaining foes one by one from 200 down past 0, before any time runs,
    // so the fade has not ended. The total must match the wave's script exactly, so counts beyond
    // its stones add nothing.
    for (int remaining = 200; remaining >= -200; --remaining) ModeController::UpdateKillSecretUndeadRoom({}, remaining);
    Run(3);
    EXPECT_EQ(m_outcomes, "win ");
    EXPECT_EQ(dropped, scripted);
}

// The row beside the hero: each member stands idle in its own slot, and the one who steps in leaves it.
TEST_F(SpecialModeTest, TheLegionsRowStandsIdleAndGivesUpWhoStepsIn) {
    const auto& heroes = CharacterModel::characterConfig->characters;
    Start(PlayMode::Legion, 0, 1e60);
    // Raised directly with two heroes, since Start's legion has only one; the third slot must stay
    // empty.
    ModeController::renewLegionCharacterEvent.Raise(
        std::vector<std::string>{heroes.at(1).characterID, heroes.at(2).characterID});
    Node& slots = *Scene::root().FindDescendant("squad-slots");
    const auto members = [&slots](std::string_view slot) { return slots.Find(slot)->children().size(); };
    ASSERT_EQ(members("slot-0"), 1u);
    ASSERT_EQ(members("slot-1"), 1u);
    EXPECT_EQ(members("slot-2"), 0u);
    // One idle name is expected in both slots, so the two heroes have to share it.
    for (std::string_view slot : {"slot-0", "slot-1"}) {
        EXPECT_EQ(slots.Find(slot)->children().front()->Find("figure")->Get<Skeleton>()->animationName(),
                  heroes.at(1).animationIdle);
    }

    // The member at index 0 steps in; the other keeps its own slot and does not move up.
    ModeController::UpdateLegionCharacter(0);
    Run(0.1);
    EXPECT_EQ(members("slot-0"), 0u);
    EXPECT_EQ(members("slot-1"), 1u);
}

}  // namespace
