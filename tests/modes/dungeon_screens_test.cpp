/*
 * Plays dungeon runs and sweeps through GameController and ModeController on a headless scene,
 * then compares tickets, levels, totals and popups with what one run should cost and pay. The
 * fixture builds the battle and popup layouts, answers the events a run waits on, and keeps in
 * `opened` the second-zone popups asked for. Time moves only when a test calls Run or
 * Headless::Step, so a test can stop between the tap, the popup and the payment. The tests about
 * lost sessions call Kill or Restart, load the layout again and run a few frames before reading
 * the totals, because a payment still owed is made during that next start.
 */
#include <map>

#include "companions/companion_config.h"
#include "companions/companion_model.h"
#include "engine/app/application.h"
#include "engine/app/headless.h"
#include "engine/scene/layouts.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "equipment/items/gear.h"
#include "equipment/items/gear_config.h"
#include "equipment/items/skill_config.h"
#include "modes/core/dungeon_configs.h"
#include "modes/core/mode_controller.h"
#include "modes/core/mode_model.h"
#include "modes/core/views/hold_button.h"
#include "quests/main/quest_bridge.h"
#include "quests/main/quest_model.h"
#include "support/battle_fixture.h"

namespace {

using enum PlayMode;
using Modal = SecondZonePopupType;

// The shipped dungeon screen and modal layer over the battle field.
class DungeonScreensTest : public BattleFixture {
protected:
    // The handlers are subscribed before the scene loads and the mode selection opens, so nothing
    // raised from then on goes unheard. The short runs after each step let the layout and the
    // popup settle before a test acts.
    void SetUp() override {
        BattleFixture::SetUp();
        QuestModel::SetQuestCompleted(60);
        MainModel::aspect = 1;
        // Stands in for the screen transition: it waits the requested seconds on the scene root
        // and then calls `done`, so whatever follows the transition still happens, and in its
        // proper time.
        GameController::onSceneTransitionEvent.Subscribe(
            [](float seconds, const Action& done) { Tween::DelayedCall(&Scene::root(), seconds, done); });
        // Skips the effect and credits at once, so a total read after a payment does not depend on
        // an animation. A request may come without a credit.
        GameController::updateResourceUiEvent.Subscribe(
            [](ResourceType, Vec2, std::optional<Vec2>, double, const Action& credit, CurrencyEffectPosition) {
                if (credit) credit();
            });
        // Requests are kept in order with their repeats, which lets Count tell a popup asked for
        // once from one asked for twice.
        GameController::openSecondZonePopupEvent.Subscribe([this](Modal type, bool) { opened.push_back(type); });
        Layouts::Define("test-dungeons", R"(<node><include layout="battle/field"/>
            <canvas><include layout="battle/hud"/></canvas>
            <canvas name="first-zone"><node name="popups" anchor="fill"><include layout="modes/screen"/></node></canvas>
            <include layout="screen/modals"/></node>)");
        Scene::LoadNow("test-dungeons");
        Run(0.1);
        GameController::OpenPopup(PopupType::ModeSelection);
        Run(0.1);
    }

    static int Tickets(PlayMode mode) { return ModeModel::modeTickets().Get(mode); }
    static int Level(PlayMode mode) { return ModeModel::modeLevels().Get(mode); }
    static void Click(std::string_view path) {
        Node* node = Scene::root().Find(path);
        ASSERT_TRUE(node) << path;
        node->Get<Button>()->Click();
    }
    int Count(Modal type) const { return static_cast<int>(std::ranges::count(opened, type)); }

    std::vector<Modal> opened;
};

// Only the first of the three reports ends the run. The second win would otherwise take another
// ticket and open another win popup, and the failure would ask for the intro again, as a lost raid
// does in the next test.
TEST_F(DungeonScreensTest, ARunEndsOnceWhateverReportsIt) {
    GameController::StartMode(BossRush, 0);
    Run(0.5);
    GameController::WinBattle(BossRush);
    GameController::WinBattle(BossRush);
    GameController::FailBattle(BossRush);
    EXPECT_EQ(Tickets(BossRush), 1);
    EXPECT_EQ(Count(Modal::BossRushWin), 1);
    EXPECT_EQ(Count(Modal::BossRushIntro), 0);

    // A report for a mode that is not running is nobody's run.
    GameController::WinBattle(GoldRush);
    EXPECT_EQ(Tickets(GoldRush), 2);
    EXPECT_EQ(Count(Modal::GoldRushWin), 0);
}

// A loss leaves both raid tickets in place and the level at 0, returns the play mode to Normal and
// asks for the intro popup once, so the player can try again.
TEST_F(DungeonScreensTest, ALostRunCostsNothingAndOffersTheEntryAgain) {
    GameController::StartMode(VillageRaid, 0);
    Run(0.5);
    GameController::FailBattle(VillageRaid);
    EXPECT_EQ(Tickets(VillageRaid), 2);
    EXPECT_EQ(Level(VillageRaid), 0);
    EXPECT_EQ(Count(Modal::VillageRaidIntro), 1);
    EXPECT_EQ(MainModel::currentPlayMode, Normal);
}

TEST_F(DungeonScreensTest, ASweepCountsItsOwnDifficultyAndRaisesNoLevel) {
    ModeModel::UpdateModeLevel(BossRush, 3);
    ModeModel::UpdateModeSweepLevel(BossRush, 2);
    // Read beforehand because the quest property may already stand higher than this sweep can
    // bring it.
    const int before = QuestBridge::GetQuestPropertyInfo(QuestPropertyType::BossRush);
    ModeController::QuickSweepDungeon(BossRush, 1);
    Run(1);
    EXPECT_EQ(MainModel::currentPlayMode, Normal);
    EXPECT_EQ(Tickets(BossRush), 1);
    EXPECT_EQ(Level(BossRush), 3);
    // The property counts from one while difficulties count from zero: sweeping difficulty 1
    // reports 1 + 1 = 2, not the 3 or 4 that the mode's level of 3 would suggest. A higher earlier
    // value stays.
    EXPECT_EQ(QuestBridge::GetQuestPropertyInfo(QuestPropertyType::BossRush), std::max(before, 2));
}

TEST_F(DungeonScreensTest, AWinAtTheLevelRaisesItAndAPauseBeforeTheClaimPaysOnce) {
    const PlayModeConfig& config = *ModeModel::config->GetModeConfig(BossRush);
    // The cast is to a reference, so a config of another type throws std::bad_cast here instead of
    // giving a meaningless reward.
    const double reward = dynamic_cast<const BossRushConfig&>(config).GetRewardValue(0);
    GameController::StartMode(BossRush, 0);
    Run(0.5);
    GameController::WinBattle(BossRush);
    Run(1);
    // Winning difficulty 0 at level 0 opens difficulty 1 and makes 0 the one that can be swept.
    // These change before the claim, while the gems are still at 0 on the next check but one.
    EXPECT_EQ(Level(BossRush), 1);
    EXPECT_EQ(ModeModel::modeSweepLevels().Get(BossRush), 0);
    EXPECT_EQ(MainModel::currentBossRushDifficulty, 1);
    EXPECT_EQ(MainModel::totalGem(), 0);

    // A pause while the result popup is open pays the reward, since the game may not come back
    // from it. The claim button still has to close the popup afterwards, but it must find nothing
    // left to pay.
    Application::SetPaused(true);
    Application::SetPaused(false);
    EXPECT_EQ(MainModel::totalGem(), reward);
    Node* claim = Scene::FindByName("claim");
    ASSERT_TRUE(claim);
    claim->Get<Button>()->Click();
    Run(1);
    EXPECT_EQ(MainModel::totalGem(), reward);
    EXPECT_EQ(MainModel::currentPlayMode, Normal);
}

TEST_F(DungeonScreensTest, AWinPopupLeftByAKillPaysAtTheNextStart) {
    // As once the stat list has opened in the game.
    MainModel::canSaveCoinAndStatsLevel = true;
    GameController::StartMode(GoldRush, 0);
    Run(0.5);
    GameController::WinBattle(GoldRush);
    Run(1);
    EXPECT_EQ(Level(GoldRush), 1);
    // The level is already up but no coins have arrived: at this point the reward is owed, and it
    // has to outlive the kill that follows.
    EXPECT_EQ(MainModel::totalCoin(), 0);

    Kill();
    Scene::LoadNow("test-dungeons");
    Run(0.1);
    // Kept as the reference for the second start below. Once the debt is paid it must be gone from
    // the save, or each start would add the same coins again.
    const double paid = MainModel::totalCoin();
    EXPECT_GT(paid, 0);
    EXPECT_EQ(Level(GoldRush), 1);

    // Once only.
    Restart();
    Scene::LoadNow("test-dungeons");
    Run(0.1);
    EXPECT_EQ(MainModel::totalCoin(), paid);
}

// A sweep spends its key and books what it pays in the frame of the tap, so that a game killed in the frames after
// it, while the entry popup closes and before the result popup is made, has paid either both or neither.
TEST_F(DungeonScreensTest, AKillJustAfterASweepNeverLeavesTheKeySpentAndTheRewardUnpaid) {
    ModeModel::UpdateModeLevel(BossRush, 3);
    ModeModel::UpdateModeSweepLevel(BossRush, 2);
    const PlayModeConfig& config = *ModeModel::config->GetModeConfig(BossRush);
    const double reward = dynamic_cast<const BossRushConfig&>(config).GetRewardValue(2);
    const double atTheLevel = dynamic_cast<const BossRushConfig&>(config).GetRewardValue(3);
    // Zero frames kills the game in the frame of the tap; the larger counts reach into the closing
    // of the entry popup, the making of the result popup and the time after it.
    for (const int frames : {0, 1, 2, 3, 6, 12, 60}) {
        SCOPED_TRACE(frames);
        // As once the stat list has opened in the game.
        MainModel::canSaveCoinAndStatsLevel = true;
        // Each round gets a ticket of its own, so that a sweep which spent one in an earlier round
        // does not leave the next without an entry.
        GameController::UpdateResource(ResourceType::BossRushTicket, 1, true);
        GameController::OpenSecondZonePopup(Modal::BossRushIntro, true);
        Run(1);
        // An entry can lie in two places, as a ticket resource or in the mode's own ticket count.
        // Adding them makes the check independent of which one the sweep takes.
        const double keys = MainModel::GetResource(ResourceType::BossRushTicket) + Tickets(BossRush);
        const double gems = MainModel::totalGem();

        ModeController::QuickSweepDungeon(BossRush, 2);
        for (int frame = 0; frame < frames; ++frame) Headless::Step();
        Kill();
        Scene::LoadNow("test-dungeons");
        Run(0.1);
        GameController::OpenPopup(PopupType::ModeSelection);
        Run(0.1);
        const double spent = keys - MainModel::GetResource(ResourceType::BossRushTicket) - Tickets(BossRush);
        // One equation covers both permitted outcomes: nothing spent gives 0 gems, and one key
        // spent gives exactly one reward. A key lost without pay, or pay without a key, breaks it.
        EXPECT_EQ(MainModel::totalGem() - gems, spent * reward);
        EXPECT_EQ(Level(BossRush), 3);
    }

    // A real win at the mode's level takes the same step, and its level rises with the next start's payment.
    MainModel::canSaveCoinAndStatsLevel = true;
    // Difficulty 3 equals the mode's level, so this win counts as progress: the level goes from 3
    // to 4 and the sweep level from 2 to 3, which the sweeps above must not do.
    GameController::StartMode(BossRush, 3);
    Run(0.5);
    const double gems = MainModel::totalGem();
    // Reported within a frame, as the battle does: the frame ends before the result popup is made.
    Tween::DelayedCall(&Scene::root(), 0, [] { GameController::WinBattle(BossRush); });
    // A single step runs the zero-delay win report and finishes that frame, leaving the kill to
    // fall between the booking and the popup.
    Headless::Step();
    Kill();
    Scene::LoadNow("test-dungeons");
    Run(0.1);
    EXPECT_EQ(MainModel::totalGem() - gems, atTheLevel);
    EXPECT_EQ(Level(BossRush), 4);
    EXPECT_EQ(ModeModel::modeSweepLevels().Get(BossRush), 3);
}

// The king's and the secret room's result popups pay as they open, and their sweeps spend the entry then: a kill in
// the frames after the tap finds both the entry and the reward, or neither.
TEST_F(DungeonScreensTest, AKillJustAfterAKingOrSecretRoomSweepFindsTheEntryAndTheRewardTogether) {
    // One row for each mode whose sweep is checked. `paid` reads the running total that the mode's
    // reward adds to; it is a plain function pointer, so the lambdas below cannot capture
    // anything.
    struct Case {
        PlayMode mode;
        Modal intro;
        ResourceType key;
        double (*paid)();
    };
    const Case cases[] = {
        {DwarvenKing, Modal::DwarvenKingIntro, ResourceType::DwarvenKingTicket,
         [] { return MainModel::GetResource(ResourceType::TraitPoint); }},
        {SecretUndeadRoom, Modal::SecretUndeadRoomIntro, ResourceType::SecretUndeadRoomTicket,
         [] {
             // Copies are summed over all the earrings, so the total rises whichever of them the
             // chests hold.
             double earrings = 0;
             for (const auto* earring : ConfigLoader::instance().earringConfig->GetAllEarrings()) {
                 earrings += MainModel::GetEquippableItemAmount(earring->itemID);
             }
             return earrings;
         }},
    };
    ModeModel::UpdateHighestDwarvenDamage(1e9);
    ModeModel::UpdateHighestDwarvenLevel(10);
    for (const Case& c : cases) {
        // The entry may come from the ticket resource, the mode's tickets or the VIP sweep
        // tickets, so the three are added and any one of them going down shows as spent.
        const auto keys = [&c] {
            return MainModel::GetResource(c.key) + Tickets(c.mode) + ModeModel::modeVipSweepTickets().Get(c.mode);
        };
        for (const int frames : {1, 3, 12, 60}) {
            SCOPED_TRACE(fmt::format("{} frames after the sweep of {}", frames, NameOf(c.mode)));
            MainModel::canSaveCoinAndStatsLevel = true;
            GameController::UpdateResource(c.key, 1, true);
            GameController::OpenSecondZonePopup(c.intro, true);
            Run(1);
            const double before = keys();
            const double paid = c.paid();

            ModeController::QuickSweepDungeon(c.mode, 0);
            for (int frame = 0; frame < frames; ++frame) Headless::Step();
            Kill();
            Scene::LoadNow("test-dungeons");
            Run(0.1);
            GameController::OpenPopup(PopupType::ModeSelection);
            Run(0.1);
            const double spent = before - keys();
            // Compares only whether each side moved, not by how much: an entry gone must go with a
            // higher total, and an entry kept with an unchanged one.
            EXPECT_EQ(spent > 0, c.paid() > paid) << spent << " spent";
            // After 60 frames the sweep must really have happened and cost exactly one entry.
            // Without this, a sweep that did nothing would satisfy the check above in each round.
            if (frames == 60) EXPECT_EQ(spent, 1);
        }
    }
}

// A king's run that reaches fewer bars than the sweep level and the record: the sweep level follows the run down, the
// record stays, and an item drawn twice comes twice, its first-copy bonus booked once and its cell counting both.
TEST_F(DungeonScreensTest, AWeakerKingRunLowersTheSweepLevelAndADrawnTwiceItemIsBookedOnce) {
    constexpr int REACHED = 60;
    // Both the sweep level and the recorded level start at 65, five above what the run will reach,
    // so following the run and keeping the record give different numbers.
    ModeModel::UpdateModeSweepLevel(DwarvenKing, REACHED + 5);
    ModeModel::UpdateHighestDwarvenDamage(1e12);
    ModeModel::UpdateHighestDwarvenLevel(REACHED + 5);
    // Gathers the gear, skills and companions, then notes how many of each are owned, so the draws
    // can be worked out afterwards from the differences.
    std::vector<const EquippableItem*> pool;
    for (const Gear* gear : ConfigLoader::instance().gearConfig->GetAllGears()) pool.push_back(gear);
    for (const Skill* skill : ConfigLoader::instance().skillConfig->GetAllSkills()) pool.push_back(skill);
    for (const Companion* companion : CompanionModel::config->GetAllCompanions()) pool.push_back(companion);
    std::map<const EquippableItem*, int> before;
    for (const EquippableItem* item : pool) before[item] = item->amount();
    const double weaponBonus = Bonus(StatsSource::Weapon, PlayerStats::ATK);

    GameController::StartMode(DwarvenKing, 0);
    Run(0.5);
    // Sets the run's outcome by hand, 1000 damage and 60 bars, in place of a fight. It has to be
    // there before WinBattle, which settles the run.
    ModeModel::currentDwarvenResult = {1000, REACHED};
    GameController::WinBattle(DwarvenKing);
    Run(0.1);
    EXPECT_EQ(ModeModel::modeSweepLevels().Get(DwarvenKing), REACHED);
    EXPECT_EQ(ModeModel::dwarvenDamageRecord(), 1e12);
    EXPECT_EQ(ModeModel::dwarvenLevelRecord(), REACHED + 5);

    double firstCopies = 0;
    int twice = 0;
    int drawnInAll = 0;
    for (const EquippableItem* item : pool) {
        const int drawn = item->amount() - before[item];
        drawnInAll += drawn;
        if (drawn >= 2) ++twice;
        // Only a weapon not owned before adds to the expected bonus, and once however often it
        // came: one that goes from 0 to 3 copies adds its level 0 effect a single time, and one
        // that goes from 2 to 3 adds nothing.
        if (drawn > 0 && before[item] == 0 && dynamic_cast<const Weapon*>(item)) {
            firstCopies += item->GetOwnedEffectByLevel(0);
        }
    }
    // Stops the test if no item came twice, since the checks below would then pass without having
    // seen the case they are for.
    ASSERT_GT(twice, 0) << "the run drew no item twice among " << drawnInAll;
    // The tolerance has a fixed and a relative part: an expected bonus of 0 allows 1e-6, and one
    // of 100 allows about 1.01e-4, enough for rounding in the sums.
    EXPECT_NEAR(Bonus(StatsSource::Weapon, PlayerStats::ATK) - weaponBonus, firstCopies, 1e-6 + firstCopies * 1e-6);

    // Once revealed, some cell counts more than one copy.
    Run(8);
    const Node* cells = Scene::root().FindDescendant("dwarven-king-win")->FindDescendant("rewards");
    ASSERT_TRUE(cells);
    bool counted = false;
    for (int i = 0; i < cells->childCount(); ++i) {
        const Node* amount = cells->child(i).FindDescendant("amount-text");
        const std::string text = amount ? amount->Get<Label>()->text() : "";
        // Accepts a cell that reads "x2" or "x12" and turns down "x1", a bare "x" and a cell
        // without the text node.
        counted = counted || (text.size() > 1 && text[0] == 'x' && text != "x1");
    }
    EXPECT_TRUE(counted);
}

TEST_F(DungeonScreensTest, TheSecretRoomRisesOnlyWhenClearedAtItsLevelAndASweepOpensThirteenChests) {
    const EarringConfig& earrings = *ConfigLoader::instance().earringConfig;
    // Nine normal and four gold chests make the thirteen. If a normal chest held one slot and a
    // gold one two, this would be 9 + 8 = 17.
    const int slots = 9 * earrings.GetChestSlotReward(EarringChestType::Normal) +
                      4 * earrings.GetChestSlotReward(EarringChestType::Gold);

    ModeModel::UpdateModeSweepLevel(SecretUndeadRoom, 0);
    ModeModel::UpdateModeLevel(SecretUndeadRoom, 1);
    ModeController::QuickSweepDungeon(SecretUndeadRoom, 0);
    Run(1);
    EXPECT_EQ(Level(SecretUndeadRoom), 1);
    EXPECT_EQ(Tickets(SecretUndeadRoom), 0);
    Node* rewards = Scene::FindByName("rewards");
    ASSERT_TRUE(rewards);
    // The cells appear over time, so the wait grows with their number, a fifth of a second for
    // each slot, before they are counted.
    Run(slots * 0.2);
    EXPECT_EQ(rewards->childCount(), slots);
    EXPECT_TRUE(MainModel::IsEquippableItemCollected(earrings.GetAllEarrings().front()->itemID));
}

// A catalogue may give a slot no copies: such a slot grants nothing, so no earring that stays unowned keeps a
// first-copy bonus.
TEST_F(DungeonScreensTest, ASecretRoomSlotOfNoCopiesBooksNoFirstCopy) {
    // The loader's table is shared, so both limits are set to 0 only for the sweep and put back
    // right after it. Left at 0, they would empty the slots of whoever reads the table next.
    auto& earrings = const_cast<EarringConfig&>(*ConfigLoader::instance().earringConfig);
    const int min = std::exchange(earrings.minItemPerSlot, 0);
    const int max = std::exchange(earrings.maxItemPerSlot, 0);
    const double bonus = Bonus(StatsSource::Earring, PlayerStats::ATK);
    ModeController::QuickSweepDungeon(SecretUndeadRoom, 0);
    Run(1);
    earrings.minItemPerSlot = min;
    earrings.maxItemPerSlot = max;
    EXPECT_EQ(Bonus(StatsSource::Earring, PlayerStats::ATK), bonus);
    for (const auto* earring : earrings.GetAllEarrings()) EXPECT_FALSE(earring->amount() > 0) << earring->itemID;
}

// `undeadRoomWin` is left true, as after a cleared run, and the sweep is at difficulty 1, the
// mode's level. If the sweep trusted that flag it would pass for a real clear and raise both
// levels.
TEST_F(DungeonScreensTest, ASecretRoomSweepAfterAClearedRunRaisesNoLevel) {
    ModeModel::UpdateModeSweepLevel(SecretUndeadRoom, 0);
    ModeModel::UpdateModeLevel(SecretUndeadRoom, 1);
    ModeModel::undeadRoomWin = true;
    ModeController::QuickSweepDungeon(SecretUndeadRoom, 1);
    Run(1);
    EXPECT_EQ(Level(SecretUndeadRoom), 1);
    EXPECT_EQ(ModeModel::modeSweepLevels().Get(SecretUndeadRoom), 0);
}

TEST_F(DungeonScreensTest, AHeldArrowStepsAtOnceAndThenEveryFifthOfASecond) {
    Layouts::Define("test-arrow", R"(<canvas><button name="arrow" size="100"/></canvas>)");
    Layouts::Instantiate("test-arrow", Scene::root());
    Run(0.05);
    Node& arrow = *Scene::root().FindDescendant("arrow");
    int steps = 0;
    arrow.Add<HoldButton>().RegisterEvent([&steps] { ++steps; });
    Button& button = *arrow.Get<Button>();

    button.OnPointerDown({});
    Run(0.05);
    // The press itself counts as the first step, without waiting for an interval.
    EXPECT_EQ(steps, 1);
    Run(0.5);
    // At 0.55 s the steps at about 0, 0.2 and 0.4 s have happened and the one at 0.6 s has not.
    EXPECT_EQ(steps, 3);
    button.OnPointerUp({});

    // A second tap inside the cool-down is ignored.
    Run(0.25);
    button.OnPointerDown({});
    Run(0.02);
    button.OnPointerUp({});
    // This tap came after more than 0.25 s of rest and counted as the fourth step. The next press
    // follows it by 0.02 + 0.1 = 0.12 s, less than the fifth of a second between steps, so the
    // count must stay at 4.
    const int afterTap = steps;
    Run(0.1);
    button.OnPointerDown({});
    Run(0.02);
    button.OnPointerUp({});
    EXPECT_EQ(steps, afterTap);
    EXPECT_EQ(afterTap, 4);
}

TEST(DwarvenKingRarity, TheFirstBoundThatHoldsTheRollWins) {
    // The rates are running totals, not separate chances, and a bound includes its own value: 60
    // is still Common, 61 passes the first bound and is Uncommon, and 98 passes 97 and is Epic.
    const std::array<float, 4> rates{60, 85, 97, 100};
    for (auto [roll, rarity] : {std::pair{0, ItemRarity::Common},
                                {60, ItemRarity::Common},
                                {61, ItemRarity::Uncommon},
                                {97, ItemRarity::Rare},
                                {98, ItemRarity::Epic},
                                {100, ItemRarity::Epic}}) {
        EXPECT_EQ(DwarvenKingConfig::RarityOfRoll(rates, roll), rarity) << roll;
    }
    // Rolls that no bound holds are common.
    EXPECT_EQ(DwarvenKingConfig::RarityOfRoll({60, 85, 90, 95}, 96), ItemRarity::Common);
}

}  // namespace
