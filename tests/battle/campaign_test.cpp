/*
 * Plays the campaign through the fixture and checks its rules from the outside: waves, stages,
 * rewards, the boss and its button, pauses, the speed boost, treasures, the object pool and the
 * damage numbers. Tests write the models, stats and remote settings first, then open a field and
 * advance time until a state is reached or a set span has passed. Waves count from 0, and wave 4
 * is the boss. Cases that need a fresh game within one test restart it, then set their state
 * again.
 */
#include <gmock/gmock.h>

#include <limits>
#include <type_traits>

#include "battle/difficulty/difficulty_model.h"
#include "battle/field/battle_field_controller.h"
#include "battle/hud/damage_text_popup.h"
#include "battle/hud/game_speed_manager.h"
#include "battle/hud/level_display.h"
#include "battle/modes/mode_base.h"
#include "battle/pool/object_pool_manager.h"
#include "castle/treasures/treasure_config.h"
#include "castle/treasures/treasure_controller.h"
#include "castle/treasures/treasure_model.h"
#include "core/config_loader.h"
#include "engine/app/application.h"
#include "engine/assets/sprite.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/layouts.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"
#include "engine/ui/label.h"
#include "equipment/items/gear_config.h"
#include "quests/daily/daily_quest_model.h"
#include "quests/main/quest_model.h"
#include "services/remote_config.h"
#include "support/battle_fixture.h"
#include "support/log_capture.h"

namespace {

using CampaignTest = BattleFixture;

// A run always fights one of the modes, never the bare base.
static_assert(!std::is_default_constructible_v<ModeBase>);

// The sizes follow one foe plus one for every two stages, held between 1 and 10: stage 5 gives 1 +
// 2 = 3, stage 17 gives 1 + 8 = 9, and from stage 18 on the cap holds.
TEST_F(CampaignTest, WavesGrowWithTheStageAndOverridesWin) {
    for (const auto& [stage, size] :
         {std::pair{0, 1u},
          {1, 1u},
          {2, 2u},
          {5, 3u},
          {17, 9u},
          {18, 10u},
          {19, 10u},
          {5000, 10u},
          // A damaged save's stage still meets a foe, and the largest one does not overflow.
          {-7, 1u},
          {std::numeric_limits<int>::max(), 10u}}) {
        EXPECT_EQ(DifficultyModel::GetEnemyDatas(stage, 9, false).size(), size) << stage;
    }
    RemoteConfig::enemyStatsRemoteConfig.enemyDatas = {{7, 10, 1}, {8, 20, 2}};
    RemoteConfig::enemyStatsCustomRemoteConfig.enemyDatas = {{9, 99, 9}};
    // Rows of the remote table are not matched by their first number: stage 7 gets the second row,
    // numbered 8, and stage 0 gets the first, numbered 7.
    EXPECT_EQ(DifficultyModel::GetDifficultyEnemy(0).health, 10);
    EXPECT_EQ(DifficultyModel::GetDifficultyEnemy(7).health, 20);
    // The custom table's row for 9 wins at stage 9 and leaves the stages checked above to the
    // ordinary remote table.
    EXPECT_EQ(DifficultyModel::GetDifficultyEnemy(9).health, 99);
    EXPECT_EQ(DifficultyModel::GetText(1, true), "<color=#C9F27A>Hard</color>");
    // An index past either end gets a placeholder text instead of reading outside the list.
    EXPECT_EQ(DifficultyModel::GetText(99, true), "???");
    EXPECT_EQ(DifficultyModel::GetText(-1, true), "???");
    const int last = static_cast<int>(DifficultyModel::config.difficultyTexts.size()) - 1;
    EXPECT_EQ(DifficultyModel::GetLocaleKey(last), "DIFFICULTY_ETERNAL");
    EXPECT_EQ(DifficultyModel::GetLocaleKey(last + 1), "");
    EXPECT_EQ(DifficultyModel::GetLocaleKey(-1), "");
    const auto& waves = DifficultyModel::config.FindRange(0)->waveConfigs;
    // A wave beyond those configured repeats the foes of the last one.
    EXPECT_EQ(DifficultyModel::config.GetEnemyList(0, 99), waves.back().enemies);
}

TEST_F(CampaignTest, ARecentPackTunesTheBossHealth) {
    // The setting holds a number of days and a factor. A pack bought 2 days ago is within 3 days,
    // so the boss has 100 * 1.5 = 150 health; after 4 days it has its plain 100. If either part is
    // not a number, the health stays as it was.
    const struct {
        std::vector<std::string> setting;
        int daysAgo;
        double health;
    } cases[] = {{{"3", "1.5"}, 2, 150}, {{"3", "1.5"}, 4, 100}, {{"3", "many"}, 2, 100}, {{"x", "2"}, 0, 100}};
    MainModel::currentWave.Set(4);
    SetFoes(1, 0, 100, 0);
    OpenField();
    double announced = 0;
    // The health is read from the wave as it is announced, so no boss has to be fought for each
    // case.
    GameController::triggerSpawnerEvent.Subscribe(
        [&](const std::vector<EnemyData>& wave, bool) { announced = wave.at(0).health; });
    for (const auto& [setting, daysAgo, health] : cases) {
        RemoteConfig::iapDifficulty = setting;
        MainModel::UpdateLastTimeBoughtIAP(Clock::Now().AddDays(-daysAgo).ticks());
        GameController::ChangeBattleField();
        EXPECT_EQ(announced, health) << setting[0] << "," << setting[1] << " after " << daysAgo;
    }
}

TEST_F(CampaignTest, FiveWavesWinAStageAndEachKillPays) {
    SetFoes(1, 0, 1, 0);
    // The row covers stage 0 alone, which is why the kills on the next stage find no rate.
    RemoteConfig::coinStageRemoteConfig.data = {{0, 0, "7"}};
    // A custom rate of nothing gives way to the table's.
    RemoteConfig::coinStageCustomRemoteConfig.data = {{0, 0, "0"}};
    Stat(PlayerStats::GoldBonus) = 2;
    // Starts at a value that no count can have, so a stage event that never came would show.
    int killsWhenWon = -1;
    GameController::stageCompleteEvent.Subscribe(
        [&] { killsWhenWon = DailyQuestModel::GetCollectQuest(DailyQuestPropertyType::DefeatEnemy); });
    OpenField();
    ASSERT_TRUE(RunUntil([] { return MainModel::currentStage() == 1; }));
    // The day's count takes the last kill once the stage is won.
    EXPECT_EQ(killsWhenWon, 4);
    EXPECT_EQ(MainModel::highestStage(), 1);
    // Each of the five waves holds one foe at this stage, and each kill pays the rate of 7 doubled
    // by the bonus.
    EXPECT_EQ(MainModel::totalCoin(), 5 * 14);
    EXPECT_EQ(DailyQuestModel::GetCollectQuest(DailyQuestPropertyType::DefeatEnemy), 5);
    EXPECT_EQ(DailyQuestModel::GetCollectQuest(DailyQuestPropertyType::ClearStage), 1);
    // The title counts from 1, so stage index 1 reads as 1-2.
    EXPECT_THAT(logic().currentMode()->GetLevelText(), testing::EndsWith(" 1-2"));

    // No table has a rate for this stage: kills pay nothing, and take nothing.
    ASSERT_TRUE(RunUntil([] { return MainModel::currentWave() == 2; }));
    // Two more waves have been cleared on stage 1 by now, and the total has not moved.
    EXPECT_EQ(MainModel::totalCoin(), 5 * 14);
}

// Foes too strong to kill and deadly to the hero force the loss. It costs a whole stage and starts
// the earlier one from its first wave, not from the wave that was lost.
TEST_F(CampaignTest, ALostWaveStepsBackAcrossLevels) {
    MainModel::currentStage.Set(110);
    MainModel::currentWave.Set(2);
    SetFoes(1e30, 1e9, 1, 0);
    OpenField();
    ASSERT_TRUE(RunUntil([] { return MainModel::currentStage() != 110; }));
    EXPECT_EQ(MainModel::currentStage(), 109);
    EXPECT_EQ(MainModel::currentWave(), 0);
    // The hero must be back in the fight after the defeat, not merely have the numbers reset.
    EXPECT_TRUE(RunUntil([] { return logic().player()->IsAttack(); }));
}

TEST_F(CampaignTest, AClearedWaveCountsOnFromADamagedIndex) {
    SetFoes(1, 0, 1, 0);
    OpenField();
    // The wave is completed by a direct call, so only the counting is tested. Whatever negative
    // index was saved, the next wave is the first.
    for (const auto& [saved, next] : {std::pair{-1, 0}, {std::numeric_limits<int>::min(), 0}, {2, 3}}) {
        MainModel::currentWave.Set(saved);
        logic().currentMode()->WaveComplete();
        EXPECT_EQ(MainModel::currentWave(), next) << saved;
    }
    // The largest index is past the boss: the stage is won, not wrapped round to its first wave.
    const int stage = MainModel::currentStage();
    // Adding one to this index would overflow an int, so the boss check has to come before any
    // such step.
    MainModel::currentWave.Set(std::numeric_limits<int>::max());
    logic().currentMode()->WaveComplete();
    EXPECT_EQ(MainModel::currentWave(), 0);
    EXPECT_EQ(MainModel::currentStage(), stage + 1);
}

// A damaged save's stage below the first starts on the first: the title would read "1--6", and the stages won would
// count up through numbers that name no stage.
TEST_F(CampaignTest, ADamagedStageBelowTheFirstStartsOnTheFirst) {
    for (const char* damaged : {"-7", "-2147483648"}) {
        // The damaged text goes under the stage's own save key, and the restart then makes the
        // game load it as it would a real save.
        SetSavedText(MainModel::currentStage.key(), damaged);
        Restart();
        OpenField();
        EXPECT_EQ(MainModel::currentStage(), 0) << damaged;
        EXPECT_THAT(logic().currentMode()->GetLevelText(), testing::EndsWith(" 1-1")) << damaged;
    }
}

TEST_F(CampaignTest, ALostBossWaitsForItsButton) {
    // The boss has too much health to be killed, so the two passes lose differently: a harmless
    // boss outlasts the timer, a deadly one kills the hero. Both must end in the same wait.
    for (const double bossDamage : {0.0, 1e9}) {
        Restart();
        MainModel::currentStage.Set(3);
        MainModel::currentWave.Set(4);
        SetFoes(1, 0, 1e30, bossDamage);
        OpenField();
        ASSERT_TRUE(RunUntil([] { return MainModel::waitBossWave(); })) << bossDamage;
        // Long enough for the weak foes to be beaten many times over, yet neither stage nor wave
        // may move on while the boss waits.
        Run(20);
        EXPECT_EQ(MainModel::currentStage(), 3);
        EXPECT_EQ(MainModel::currentWave(), 0);
        EXPECT_TRUE(Shown("fight-boss"));

        // The boss is made weak before the button is pressed, so the fight it starts is won and
        // the stage advances.
        SetFoes(1, 0, 1, 0);
        Scene::Find<LevelDisplay>()->StartBossWaveOnclick();
        EXPECT_TRUE(RunUntil([] { return MainModel::currentStage() == 4; }));
    }
}

TEST_F(CampaignTest, TheBossTimerRunsInBattleSecondsAndSendsTheCampaignBackToWait) {
    for (const float speed : {1.0f, 2.0f}) {
        Restart();
        // The pass before ended with this flag set. Cleared here, it can end the wait below only
        // through this pass's own timer.
        MainModel::waitBossWave.Set(false);
        MainModel::currentStage.Set(3);
        MainModel::currentWave.Set(4);
        SetFoes(1, 0, 1e30, 0);
        OpenField();
        ASSERT_TRUE(RunUntil([] { return Shown("progress-boss-wave"); })) << speed;
        GameController::UpdateBattleSpeed(speed);
        const double from = Time::now();
        // The limit is the stat plus 20 battle seconds. If that came to 30, the wait would be 30
        // seconds at speed 1 and 15 at speed 2.
        const double limit = Stat(PlayerStats::BattleTimeLimit) + 20;
        ASSERT_TRUE(RunUntil([] { return MainModel::waitBossWave(); })) << speed;
        EXPECT_NEAR(Time::now() - from, limit / speed, 0.2) << speed;
        EXPECT_EQ(MainModel::currentWave(), 0) << speed;
        EXPECT_FALSE(Shown("progress-boss-wave")) << speed;
        EXPECT_FALSE(Shown("wave-process-object")) << speed;
    }
}

TEST_F(CampaignTest, TheBossButtonWaitsBehindPopupsAndDropsItsHandFromTheQuestThreshold) {
    RemoteConfig::questDeactivateHandFightBoss = 40;
    // The threshold itself already drops the hand: at 39 quests it shows, at 40 it is gone.
    for (const auto& [quests, hand] : {std::pair{39, true}, {40, false}}) {
        Restart();
        QuestModel::SetQuestCompleted(quests);
        MainModel::currentStage.Set(3);
        MainModel::currentWave.Set(4);
        SetFoes(1, 0, 1e30, 0);
        OpenField();
        ASSERT_TRUE(RunUntil([] { return MainModel::waitBossWave(); })) << quests;
        // A popup of either layer holds it back, the one closing as the other opens.
        MainModel::hasCustomZonePopupDisplayed = true;
        Run(3);
        EXPECT_FALSE(Shown("fight-boss")) << quests;
        MainModel::hasCustomZonePopupDisplayed = false;
        MainModel::hasSecondZonePopupDisplayed = true;
        Run(3);
        EXPECT_FALSE(Shown("fight-boss")) << quests;
        MainModel::hasSecondZonePopupDisplayed = false;
        // With both flags down the button needs a moment to come back before it is looked up.
        Run(1.5);
        Node* button = Scene::FindByName("fight-boss");
        ASSERT_TRUE(button) << quests;
        EXPECT_EQ(button->Find("hand")->activeInScene(), hand) << quests;
        // The arrow does not depend on the quests and stays in both cases.
        EXPECT_TRUE(button->FindDescendant("arrow")->activeInScene()) << quests;
    }
}

TEST_F(CampaignTest, TheBossWarningEndsWithItsWave) {
    MainModel::currentWave.Set(4);
    OpenField();
    ASSERT_TRUE(RunUntil([] { return Shown("boss-warning"); }));
    MainModel::currentWave.Set(0);
    // The change of field must take the warning down at once, as no time passes before the check.
    GameController::ChangeBattleField();
    EXPECT_FALSE(Shown("boss-warning"));
}

TEST_F(CampaignTest, AShotDealsEveryFactorOnce) {
    SetFoes(1e6, 0, 1, 0);
    OpenField();
    Stat(PlayerStats::ATK) = 10;
    Stat(PlayerStats::AdvanceAttack) = 50;
    Stat(PlayerStats::BasicAttackDamage) = 2;
    Stat(PlayerStats::CriticalHitChance) = 100;
    Stat(PlayerStats::CriticalHitDamage) = 300;
    Stat(PlayerStats::NormalEnemyDamage) = 200;
    // With both chances certain, the extra shots do not add up to more than three.
    Stat(PlayerStats::DoubleShot) = Stat(PlayerStats::TripleShot) = 100;
    const EnemyBase& foe = AwaitFoe();
    ASSERT_TRUE(RunUntil([&] { return foe.health() < 1e6; }));
    // The attack of 10 gains 50% for 15, doubles to 30, becomes 120 through a critical worth 300%
    // on top, and doubles against a normal foe to 240. Three shots make 720. The chance of 100
    // leaves nothing to luck.
    EXPECT_EQ(1e6 - foe.health(), 3 * (10 * 1.5 * 2 * 4 * 2));
}

TEST_F(CampaignTest, EachTreasureThrowDealsItsShareOfAShot) {
    using enum ThrowBullet;
    SetFoes(1e6, 0, 1, 0);
    OpenField();
    Stat(PlayerStats::ATK) = 10;
    // Beside the bonuses, ASPD is zeroed: the foe must lose exactly one throw's damage in each two
    // seconds, so no ordinary shot may land among them.
    Stat(PlayerStats::AdvanceAttack) = Stat(PlayerStats::CriticalHitChance) = Stat(PlayerStats::ASPD) = 0;
    const EnemyBase& foe = AwaitFoe();
    ASSERT_TRUE(RunUntil([] { return logic().player()->IsAttack(); }));
    for (const ThrowBullet kind : {ThrowShuriken, ThrowWeapon, ThrowGlowBall, ShootFireBall}) {
        const double before = foe.health();
        TreasureController::updateThrowBulletEvent.Raise(kind, 250);
        Run(2);
        // A throw of 250 percent with an attack of 10 deals 25, whichever kind it is.
        EXPECT_EQ(before - foe.health(), 25) << static_cast<int>(kind);
    }
}

TEST_F(CampaignTest, AThrownWeaponShowsTheEquippedOne) {
    const Weapon& weapon = ConfigLoader::instance().gearConfig->weapons[5];
    // Guards the test itself: with this icon equipped, the comparison at the end could pass on a
    // picture that was never changed.
    ASSERT_NE(weapon.GetIcon(), "icons/sword");
    MainModel::currentWeapon.Set(weapon.itemID);
    SetFoes(1e6, 0, 1, 0);
    OpenField();
    AwaitFoe();
    ASSERT_TRUE(RunUntil([] { return logic().player()->IsAttack(); }));
    TreasureController::updateThrowBulletEvent.Raise(ThrowBullet::ThrowWeapon, 100);
    const SpriteRenderer* picture = nullptr;
    // No time has passed since the event, so the thrown node must already hang under the current
    // field.
    for (const auto& thrown : BattleFieldController::instance()->currentBattleField().children()) {
        if (Node* child = thrown->Find("weapon")) picture = child->Get<SpriteRenderer>();
    }
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->sprite(), nullptr);
    EXPECT_EQ(picture->sprite()->name, weapon.GetIcon());
}

// The treasure's period is in plain seconds. At battle speed 2 the 10.5 seconds still bring throws
// only at 5 and 10, three with the one made at once; a timer in battle seconds would bring more.
TEST_F(CampaignTest, AThrowingTreasureThrowsAtOnceAndThenEveryPeriodWhateverTheSpeed) {
    OpenField();
    Layouts::Define("test-treasures", R"(<node name="treasures" component="TreasureCollector"/>)");
    Node& collector = Layouts::Instantiate("test-treasures", Scene::root());
    Run(0.1);
    std::vector<std::pair<ThrowBullet, double>> throws;
    TreasureController::updateThrowBulletEvent.Subscribe(
        [&](ThrowBullet kind, double percent) { throws.emplace_back(kind, percent); });
    GameController::UpdateBattleSpeed(2);

    // The entry gives a throw of 250 percent every 5 seconds, and loading the outfit turns it into
    // a child node named after its key.
    TreasureModel::throwBullets.Set({{"sickle", {"", ThrowBullet::ThrowWeapon, 250, 5}}});
    TreasureController::onLoadOutfitEvent.Raise();
    ASSERT_NE(collector.Find("cast-throw-sickle"), nullptr);
    EXPECT_THAT(throws, testing::ElementsAre(std::pair{ThrowBullet::ThrowWeapon, 250.0}));
    Run(10.5);
    EXPECT_EQ(throws.size(), 3u);

    // A holder keeps what it was made with until its entry leaves the table.
    TreasureModel::throwBullets.Set({{"sickle", {"", ThrowBullet::ThrowWeapon, 900, 1}}});
    TreasureController::onLoadOutfitEvent.Raise();
    Run(5);
    // The new entry's period of 1 would have brought several throws by now. One throw at the old
    // strength shows that the holder ignored it.
    EXPECT_EQ(throws.size(), 4u);
    EXPECT_EQ(throws.back().second, 250);

    // But an upgrade of its treasure, which renews the entry, strengthens the next throw, on the same beat.
    TreasureModel::throwBullets.Set({{"sickle", {"", ThrowBullet::ThrowWeapon, 400, 1}}});
    TreasureController::onUpgradeTreasureEvent.Raise("sickle");
    Run(5);
    // The strength changes to 400 but the period of 5 stays: a single throw came in these 5
    // seconds, although the renewed entry says 1.
    ASSERT_EQ(throws.size(), 5u);
    EXPECT_EQ(throws.back().second, 400);

    TreasureModel::throwBullets.Set({});
    TreasureController::onLoadOutfitEvent.Raise();
    // Without its entry the holder is gone as soon as the outfit is loaded, and no throw may
    // follow.
    EXPECT_EQ(collector.Find("cast-throw-sickle"), nullptr);
    Run(10);
    EXPECT_EQ(throws.size(), 5u);
}

TEST_F(CampaignTest, TheHeroHealsOnlyBeforeTheFirstWaveAndTheBoss) {
    // Wave 0 appears twice because the heal there depends on the boss: a hero sent back to wait
    // for the button gets none.
    const struct {
        int wave;
        bool waitsForBoss, heals;
    } cases[] = {{0, false, true}, {1, false, false}, {3, false, false}, {4, false, true}, {0, true, false}};
    OpenField();
    for (const auto& [wave, waitsForBoss, heals] : cases) {
        // Every case starts from full health and then loses four fifths of it, so a heal in an
        // earlier case cannot hide a missing one.
        GameController::playerHealEvent.Raise(1);
        GameController::PlayerTakeDamage(GameLogic::GetPlayerHP() * 0.8);
        MainModel::currentWave.Set(wave);
        MainModel::waitBossWave.Set(waitsForBoss);
        GameController::ChangeBattleField();
        EXPECT_EQ(logic().player()->IsHPBelow(), !heals) << wave;
    }

    // At this rate evasion must be certain, so even a blow far above the hero's health does
    // nothing.
    Stat(PlayerStats::EvasionRate) = 2.1;
    GameController::PlayerTakeDamage(1e30);
    EXPECT_FALSE(logic().IsDead());
}

TEST_F(CampaignTest, APauseHoldsTheFightButNotTheRegeneration) {
    SetFoes(1e6, 0, 1, 0);
    OpenField();
    const EnemyBase& foe = AwaitFoe();
    GameController::UpdateBattleSpeed(0);
    GameController::PlayerTakeDamage(50);
    const Vec2 place = foe.node().position();
    const double hurt = logic().player()->health();
    Run(2);
    EXPECT_EQ(foe.node().position(), place);
    // Each second heals the recovery's share of the maximum health, as every heal does.
    const double max = GameLogic::GetPlayerHP();
    // The recovery is turned into a share in single precision and back, to repeat the rounding of
    // the heal itself. The plain stat could differ in its last digits and fail the exact
    // comparison.
    const double second = max * static_cast<float>(Stat(PlayerStats::HPRecovery) / max);
    // Added one heal at a time, in the order the two seconds apply them, since one doubled sum
    // could round differently.
    EXPECT_EQ(logic().player()->health(), hurt + second + second);
}

TEST_F(CampaignTest, APauseHoldsBackTheRestOfAWaveAndTheBossWarning) {
    SetFoes(1e6, 0, 1e6, 0);
    MainModel::currentStage.Set(5);
    OpenField();
    AwaitFoe();
    GameController::UpdateBattleSpeed(0);
    const size_t placed = logic().enemies().size();
    // Stage 5 sends three foes. If all of them were already placed, the pause would have nothing
    // to hold back and the test would prove nothing.
    ASSERT_LT(placed, 3u);
    Run(5);
    EXPECT_EQ(logic().enemies().size(), placed);
    GameController::UpdateBattleSpeed(1);
    EXPECT_TRUE(RunUntil([] { return logic().enemies().size() == 3; }, 5));

    MainModel::currentWave.Set(4);
    GameController::ChangeBattleField();
    ASSERT_TRUE(RunUntil([] { return Shown("boss-warning"); }));
    GameController::UpdateBattleSpeed(0);
    // The warning would end by itself within this time if the battle were running, as the same
    // span after the resume shows.
    Run(20);
    EXPECT_TRUE(Shown("boss-warning"));
    GameController::UpdateBattleSpeed(1);
    EXPECT_TRUE(RunUntil([] { return !Shown("boss-warning"); }, 20));
}

TEST_F(CampaignTest, TheBoostCountsOnlyWhileTheBattleRuns) {
    MainModel::x2BattleSpeedTime.Set(10);
    OpenField();
    float heard = 0;
    GameController::updateBattleSpeedEvent.Subscribe([&](float speed) { heard = speed; });

    // A popup resumes at 1, the offline guard at the speed that it found.
    for (const float resumeAt : {1.0f, 1.5f}) {
        // Read afresh each round, as opening the field and the round before may already have used
        // some of the boost.
        const int left = MainModel::x2BattleSpeedTime();
        GameController::UpdateBattleSpeed(0);
        Run(5);
        GameController::UpdateBattleSpeed(resumeAt);
        // An active boost overrides the speed asked for, so a resume at 1 is still announced as
        // 1.5.
        EXPECT_EQ(heard, 1.5f);
        Run(3.1);
        // Five paused seconds cost nothing, and 3.1 running ones cost 3. The count is in plain
        // seconds: at 1.5 times the speed, battle seconds would have taken 4.
        EXPECT_EQ(MainModel::x2BattleSpeedTime(), left - 3);
    }
    // Two rounds have used 6 of at most 10 seconds, so these 5 outlast the rest.
    Run(5);
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(MainModel::x2BattleSpeedActivating());
}

TEST_F(CampaignTest, TimeAwayUsesUpTheBoostButForASecond) {
    // Whole seconds away are taken off and one is given back: 1000 - 100 + 1 = 901. An hour away
    // leaves just that one, and a clock set back counts as no time, giving 1001. With the setting
    // off or ads removed, nothing is taken.
    const struct {
        bool switchedOn;
        bool adsRemoved;
        double away;
        int left;
    } cases[] = {
        {true, false, 100.7, 901},  {true, false, 3600, 1},   {true, false, -500, 1001},
        {false, false, 3600, 1000}, {true, true, 3600, 1000},
    };
    for (const auto& [switchedOn, adsRemoved, away, left] : cases) {
        // Removing ads lasts, so the case that does it comes last.
        if (adsRemoved) MainModel::RemoveAdForever();
        MainModel::x2BattleSpeedTime.Set(1000);
        MainModel::UpdateLastTimePlay(Clock::Now().ticks());
        Restart(away);
        RemoteConfig::changeBattleSpeedTimeCalculation = switchedOn;
        OpenField();
        EXPECT_EQ(MainModel::x2BattleSpeedTime(), left) << away;
        EXPECT_EQ(MainModel::battleSpeed, 1.5f) << away;
    }
}

TEST_F(CampaignTest, TheBoostIsFreeOnceAndASwitchWithoutAds) {
    QuestModel::SetQuestCompleted(10);
    SetFoes(1e30, 0, 1, 0);
    OpenField();
    GameSpeedManager& button = *Scene::Find<GameSpeedManager>();
    button.OnClick();
    Run(2.5);
    button.OnClick();
    EXPECT_EQ(MainModel::battleSpeed, 1.5f);
    // The second press neither renewed nor ended the boost: 898 is the free 900 seconds less the
    // two counted so far.
    EXPECT_EQ(MainModel::x2BattleSpeedTime(), 898);

    // The count reads whole minutes, an hour and more of boost included.
    MainModel::x2BattleSpeedTime.Set(3725);
    Run(1.05);
    // One second has been counted off, and 3724 seconds are 62 minutes and 4 seconds.
    EXPECT_EQ(Scene::FindByName("timer-text")->Get<Label>()->text(), "62:04");

    MainModel::x2BattleSpeedTime.Set(1);
    Run(2);
    button.OnClick();
    // The free boost is spent and the time has run out, so a press leaves the speed at 1.
    EXPECT_EQ(MainModel::battleSpeed, 1);

    MainModel::RemoveAdForever();
    // Once ads are removed, each press simply switches the boost on or off.
    for (const float speed : {1.5f, 1.0f, 1.5f}) {
        button.OnClick();
        Run(2);
        EXPECT_EQ(MainModel::battleSpeed, speed);
    }
}

TEST_F(CampaignTest, ThePoolKeepsTwentyOneIdleCopiesAndSkipsDestroyedOnes) {
    Layouts::Define("pebble", R"(<node component="UIMaterialPoolObject"/>)");
    ObjectPoolManager& pool = *ObjectPoolManager::instance();
    pool.UpdatePooledObject({{"pebble", Template("pebble")}});
    std::vector<Ref<PooledObject>> copies;
    // All the copies are taken before any goes back, so the pool has to make 22 different ones.
    for (int i = 0; i < 22; ++i) copies.emplace_back(pool.GetObject("pebble"));
    for (PooledObject* copy : copies) pool.AddObject("pebble", copy);
    copies[0]->KillPool();
    Run(0.1);
    // The killed copy still counts among the 21 idle entries, while the copy returned last found
    // the pool full and was destroyed.
    EXPECT_EQ(pool.idleCount("pebble"), 21u);
    EXPECT_FALSE(copies[21]);
    // Copies come out in the order they went in. The first was killed, so it is passed over and
    // the second is handed out.
    EXPECT_EQ(pool.GetObject("pebble"), copies[1].get());
    const size_t idle = pool.idleCount("pebble");
    pool.AddObject("pebble", nullptr);
    EXPECT_EQ(pool.idleCount("pebble"), idle);
}

// A shot is taken under its kind's name but goes back under the bullet name its template was told.
TEST_F(CampaignTest, AShotGoesBackUnderItsBulletName) {
    Layouts::Define("shot", R"(<node component="Bullet" current-bullet-name="shot-hero"/>)");
    ObjectPoolManager& pool = *ObjectPoolManager::instance();
    pool.UpdatePooledObject({{"shot", Template("shot")}});
    // The pool has no idle shot yet, so it makes one from the template, which carries the bullet
    // name with it.
    pool.GetObject("shot")->ReturnToPool();
    EXPECT_EQ(pool.idleCount("shot-hero"), 1u);
    EXPECT_EQ(pool.idleCount("shot"), 0u);
}

TEST_F(CampaignTest, QuittingDestroysTheIdleCopiesAndLeavesThoseOut) {
    Layouts::Define("pebble", R"(<node component="UIMaterialPoolObject"/>)");
    ObjectPoolManager& pool = *ObjectPoolManager::instance();
    pool.UpdatePooledObject({{"pebble", Template("pebble")}});
    // Both are taken before either returns; otherwise the second call could hand out the first
    // copy again.
    const Ref<PooledObject> idle = pool.GetObject("pebble");
    const Ref<PooledObject> out = pool.GetObject("pebble");
    idle->ReturnToPool();
    // Capturing has to start before the event is raised, or its message would be missed.
    LogCapture log;
    Application::quitEvent.Raise();
    Run(0.1);
    EXPECT_FALSE(idle);
    EXPECT_TRUE(out);
    EXPECT_EQ(pool.idleCount("pebble"), 0u);
    EXPECT_EQ(log.Count("ObjectPoolManager - OnApplicationQuit"), 1);
}

// The damage numbers are drawn under the buttons over the battle: a button where they would land sends them
// elsewhere, and keeps them out all the way up.
TEST_F(CampaignTest, DamageNumbersKeepOutOfTheButtonsOverTheBattle) {
    SetFoes(1e12, 0, 1e12, 0);
    OpenField();
    EnemyBase& foe = AwaitFoe();
    const auto numbers = [] {
        std::vector<Node*> found;
        // Walks the whole scene, leaving out inactive branches, so popups that are switched off
        // are not counted. It is a std::function because it calls itself.
        const std::function<void(Node&)> gather = [&](Node& node) {
            if (!node.activeInScene()) return;
            if (node.Get<DamageTextPopup>()) found.push_back(&node);
            for (const auto& child : node.children()) gather(*child);
        };
        gather(Scene::root());
        return found;
    };
    foe.TakeDamage(1, true);
    ASSERT_EQ(numbers().size(), 1u);
    // Measured while nothing is in the way, this is where a number appears relative to the foe's
    // centre, and so where the button has to stand.
    const Vec2 above = numbers().front()->position() - foe.Center();
    Run(1);
    ASSERT_TRUE(numbers().empty());

    // A button right over the hit, as the side buttons stand over a foe at the edge of the field.
    Layouts::Define("test-button", R"(<canvas><node name="button" component="KeepClear" numbers-only="true"
                                      size="200 110"/></canvas>)");
    Layouts::Instantiate("test-button", Scene::root());
    Node& button = *Scene::FindByName("button");
    Run(0.02);

    for (int hit = 0; hit < 4; ++hit) {
        // Placed anew for each hit, since the foe may have moved in between.
        button.SetPosition(Camera::WorldToCanvas(foe.Center() + above + Vec2{0, 56}));
        // The hero's own shots go on; those that landed before the button came are not its concern.
        const std::vector<Node*> before = numbers();
        foe.TakeDamage(1, true);
        // Once grown in, and at the top of the rise.
        for (const double wait : {0.2, 0.25}) {
            // The waits add up, so the numbers are checked 0.2 and 0.45 seconds after the hit.
            Run(wait);
            // Where the canvas origin lies in the world is used as a plain offset, which takes a
            // canvas unit to be as long as a world unit.
            const Vec2 toWorld = Camera::CanvasToWorld({0, 0});
            const Rect clear{button.worldRect().min + toWorld, button.worldRect().max + toWorld};
            for (Node* number : numbers()) {
                if (std::ranges::find(before, number) != before.end()) continue;
                Node* burst = number->FindDescendant("burst");
                // When the number shows no burst, its text is the part that must stay clear.
                if (!burst->activeInScene()) burst = number->FindDescendant("text");
                const Rect box = burst->worldRect();
                // The box is shrunk to 90% about its centre, so a slight touch at the rim passes:
                // one 100 wide is tested as 90, leaving out 5 on each side.
                EXPECT_TRUE(Rect::Around(box.center(), box.size() * 0.9f).Intersection(clear).empty()) << "hit " << hit;
            }
        }
        // Gives this hit's numbers time to fade before the next one.
        Run(1);
    }
}

}  // namespace
