/*
 * Drives the player's saved state through its static models and the game controller, then restarts
 * the game in the same process and checks what comes back. Some checks read the model and others
 * the exact saved text, so both the rules for values and their stored form are held. The first
 * group runs on an attack table of three small rows, from which its expected totals are worked
 * out. The last group starts from a booted game and wears items taken from the gear tables. State
 * lives in statics, so a step often relies on what the steps before it in the same test left
 * behind.
 */
#include <array>
#include <cmath>
#include <limits>
#include <tuple>

#include "castle/cards/castle_model.h"
#include "core/boot/loading_scene.h"
#include "equipment/items/gear_config.h"
#include "equipment/main_stats/main_stats.h"
#include "services/remote_config.h"
#include "services/tracking_manager.h"
#include "support/game_fixture.h"

namespace {

constexpr double LARGEST = std::numeric_limits<double>::max();
constexpr double INFINITE = std::numeric_limits<double>::infinity();
constexpr PlayerStats ATK = PlayerStats::ATK;

class MainModelTest : public GameFixture {
protected:
    // Each row is a value and its price, and the row for level L stands at index L - 1: attack is
    // 100 at level 1, 200 at level 2 and 300 at level 3. The totals expected below, such as 185,
    // 365 and 240, follow from these rows and change with them.
    void Configure() override { attackRows() = {{100, 1}, {200, 2}, {300, 3}}; }

    // Returns the loader's own rows by reference, so that writing through it changes the table the
    // game reads. The main stats config must have been loaded before the call.
    static std::vector<StatConfigValues>& attackRows() {
        return ConfigLoader::instance().mainStatsConfig->GetStatsConfigByType(ATK).statsConfig.values;
    }
};

TEST_F(MainModelTest, StateIsSavedInItsFixedFormsAndSurvivesARestart) {
    EXPECT_EQ(MainModel::currentSkills(), std::vector<std::string>(6, "none"));
    GameController::UpdateTotalCoin(12.5);
    // A resource may be held below zero and is saved so, unlike the coin balance, which stops at
    // zero.
    GameController::UpdateResource(ResourceType::Fork, -3);
    GameController::BuyRemoveAdForever();
    MainModel::EquipSkill("eddy", 1);
    // InMemory() changes the map without marking it for saving, so the 9 is gone after the restart
    // and Tear reads 0 again.
    MainModel::totalResources.InMemory()[ResourceType::Tear] = 9;

    Restart();
    EXPECT_EQ(SavedText("total-coin"), "12.5");
    EXPECT_EQ(SavedText("remove-ads-forever"), "1");
    EXPECT_EQ(SavedText("current-skills"), "none,eddy,none,none,none,none");
    EXPECT_EQ(SavedText("summon-with-ad-amount"), "0:11;1:11;2:11;3:11;4:11");
    EXPECT_EQ(MainModel::GetResource(ResourceType::Fork), -3);
    EXPECT_EQ(MainModel::GetResource(ResourceType::Tear), 0);
    EXPECT_TRUE(MainModel::isFirstSkillEquipped);
}

// One bad entry costs the whole collection: the sound "0:2" before "oops" is dropped too, and
// attack reads as level 1, not 2.
TEST_F(MainModelTest, AMalformedCollectionIsSetAsideAndReadsAsEmpty) {
    SetSavedText("main-stats", "0:2;oops");
    Restart();
    EXPECT_EQ(MainModel::GetStatsLevel(ATK), 1);

    SetSavedText("main-stats", "worse");
    Restart();
    // The second restart shows that the same damage is set aside once: no third copy appears. The
    // earlier copy keeps its name and the later one gets a number, so neither overwrites the
    // other.
    Restart();
    EXPECT_EQ(SavedText("main-stats-unreadable"), "0:2;oops");
    EXPECT_EQ(SavedText("main-stats-unreadable-2"), "worse");
    EXPECT_EQ(SavedText("main-stats-unreadable-3"), "");
}

TEST_F(MainModelTest, ACollectionGivenWholeOverDamagedTextKeepsThatTextAside) {
    SetSavedText("main-stats", "0:2;oops");
    // Set replaces the whole map without needing the old one, so it has to put the damaged text
    // aside itself before writing over it.
    MainModel::mainCharacterStatsLevel.Set({{ATK, 3}});
    EXPECT_EQ(SavedText("main-stats-unreadable"), "0:2;oops");
    Restart();
    EXPECT_EQ(MainModel::mainCharacterStatsLevel().at(ATK), 3);
}

TEST_F(MainModelTest, BalancesStayBetweenZeroAndTheLargestNumber) {
    // Each case is the balance held, the amount added and the result. 300 - 500 would be -200 and
    // stops at 0; twice the largest double would be infinite and stops at the largest; adding NaN
    // leaves the 7 alone.
    const std::tuple<double, double, double> cases[] = {
        {300, -500, 0}, {LARGEST, LARGEST, LARGEST}, {1, INFINITE, LARGEST}, {5, -INFINITE, 0}, {7, std::nan(""), 7}};
    for (const auto& [held, added, expected] : cases) {
        MainModel::totalCoin.Set(held);
        MainModel::UpdateTotalCoin(added);
        // Reading after a restart proves that the limits survive the saved text too, the largest
        // double included.
        Restart();
        EXPECT_EQ(MainModel::totalCoin(), expected) << held << " + " << added;
    }
    MainModel::UpdateResource(ResourceType::Fork, 4);
    MainModel::UpdateResource(ResourceType::Fork, std::nan(""));
    EXPECT_EQ(MainModel::GetResource(ResourceType::Fork), 4);
}

// A damaged save's balance or stat level below nothing starts at nothing: shown as it stands, the top bar would read
// "-7" and the stat "Lv -6".
TEST_F(MainModelTest, ADamagedBalanceOrStatLevelBelowNothingStartsAtNothing) {
    // The readers are functions, not values, because each must look at the model after the restart
    // that loads the damaged text. The stat is read from the map itself, since GetStatsLevel reads
    // a saved 0 as 1.
    const std::tuple<std::string, std::string, double (*)()> cases[] = {
        {MainModel::totalGem.key(), "-7", [] { return MainModel::totalGem(); }},
        {MainModel::totalCoin.key(), "-1e308", [] { return MainModel::totalCoin(); }},
        {MainModel::mainCharacterStatsLevel.key(), "0:-7",
         [] { return double(MainModel::mainCharacterStatsLevel().Get(ATK)); }},
    };
    for (const auto& [key, damaged, read] : cases) {
        SetSavedText(key, damaged);
        Restart();
        EXPECT_EQ(read(), 0) << key << " " << damaged;
    }
    // A sound save starts as it was.
    MainModel::totalGem.Set(12);
    MainModel::mainCharacterStatsLevel.Edit([](auto& levels) { levels[ATK] = 2; });
    Restart();
    EXPECT_EQ(MainModel::totalGem(), 12);
    EXPECT_EQ(MainModel::mainCharacterStatsLevel().Get(ATK), 2);
}

TEST_F(MainModelTest, AStageValueSplitsIntoDifficultyLevelAndStage) {
    // The last two decimal digits are level and stage, and all that stands before them is the
    // difficulty: 125 gives 1, 2 and 5, while 1000 gives difficulty 10 and does not wrap round to
    // 0.
    const std::array<std::array<int, 4>, 4> cases{{{0, 0, 0, 0}, {125, 1, 2, 5}, {999, 9, 9, 9}, {1000, 10, 0, 0}}};
    for (const auto& [value, difficulty, level, stage] : cases) {
        EXPECT_EQ(MainModel::GetDifficultyIndexByCondition(value), difficulty) << value;
        EXPECT_EQ(MainModel::GetLevelByCondition(value), level) << value;
        EXPECT_EQ(MainModel::GetStageByCondition(value), stage) << value;
        MainModel::currentStage.Set(value);
        EXPECT_EQ(std::tuple(MainModel::GetDifficultyIndex(), MainModel::GetLevel(), MainModel::GetStage()),
                  std::tuple(difficulty, level, stage))
            << value;
    }
}

TEST_F(MainModelTest, ACouponCodeIsStoredAsOftenAsItIsGivenAndMatchedExactly) {
    MainModel::UpdateCouponCodeReceived("MARROW");
    MainModel::UpdateCouponCodeReceived("MARROW");
    Restart();
    // Both entries are still there after loading, so neither the write nor the read drops
    // duplicates.
    EXPECT_EQ(MainModel::couponsCodeReceived(), (std::vector<std::string>{"MARROW", "MARROW"}));
    EXPECT_TRUE(MainModel::IsCouponsCodeReceived("MARROW"));
    EXPECT_FALSE(MainModel::IsCouponsCodeReceived("marrow"));
    EXPECT_FALSE(MainModel::IsCouponsCodeReceived("MARROW "));
}

// The last play counts as another day by the day of the year alone: a stamp a year old, on the same day, is not one.
TEST_F(MainModelTest, TimeAwayComparesTheDayOfTheYearWithoutTheYear) {
    // Day N of a year less 365 days is day N of the year before if that earlier year has 365 days.
    // The first case therefore needs a clock date whose previous year is not a leap year.
    const DateTime now = Clock::Now();
    const std::array<std::tuple<DateTime, bool>, 3> cases{{{now - TimeSpan{365 * TimeSpan::TICKS_PER_DAY}, false},
                                                           {now - TimeSpan{TimeSpan::TICKS_PER_DAY}, true},
                                                           {now, false}}};
    for (const auto& [stamp, newDay] : cases) {
        MainModel::UpdateLastTimePlay(stamp.ticks());
        const MainModel::TimeAway away = MainModel::GetLastTimePlay();
        EXPECT_EQ(away.newDay, newDay) << stamp.ticks();
        // The seconds do count the year: the first case is about 31,536,000 s away and still no
        // new day.
        EXPECT_NEAR(away.seconds, (now - stamp).totalSeconds(), 0.01);
    }
}

TEST_F(MainModelTest, CardTicketsAreReadFromTheCastle) {
    // The 50 given as an ordinary resource must not show: for this type GetResource answers with
    // the castle's own count of Drill tickets.
    MainModel::UpdateResource(ResourceType::CardDrillTicket, 50);
    CastleModel::cardTickets.Set({{FlipCardMode::Drill, 2}});
    EXPECT_EQ(MainModel::GetResource(ResourceType::CardDrillTicket), 2);
}

TEST_F(MainModelTest, BonusesAddWithinASourceAndMultiplyAcrossSources) {
    GameController::UpdateBonusStats(StatsSource::Weapon, ATK, 15);
    GameController::UpdateBonusStats(StatsSource::Weapon, ATK, 5);
    GameController::UpdateBonusStats(StatsSource::Evolution, ATK, 50);
    GameController::UpdateBonusMainStats(ATK, 5);
    // Weapon adds up to 15 + 5 = 20 %, Evolution gives 50 %, and the main bonus of 5 is added
    // last, unmultiplied: 100 * 1.2 * 1.5 + 5 = 185. At level 2 the row is 200, hence 365 below.
    EXPECT_DOUBLE_EQ(MainModel::totalStats[ATK], 185);

    GameController::UpgradeMainStats(ATK);
    Restart();
    EXPECT_DOUBLE_EQ(MainModel::totalStats[ATK], 365);
    // Evolution is source 22. Changing one stat saves the source's list with its zeros, here the 0
    // of HP after the 50 of attack.
    EXPECT_TRUE(SavedText("bonus-stats-22").starts_with("0:50;1:0;"));
}

TEST_F(MainModelTest, AbsurdSavedBonusesLeaveTheStatsPlayable) {
    // Multiplied across two sources, 1e308 % twice would overflow to infinity, and -700 % would
    // turn HP negative with a factor of -6. The totals must be bounded after such a load.
    SetSavedText("bonus-stats-2", "0:1e308;1:-700");
    SetSavedText("bonus-stats-3", "0:1e308");
    SetSavedText("bonus-main-stats", "3:2147483647");
    Restart();
    EXPECT_TRUE(std::isfinite(MainModel::totalStats[ATK]));
    EXPECT_GT(MainModel::totalStats[PlayerStats::HP], 0);
    EXPECT_LE(MainModel::totalStats[PlayerStats::ASPD], 100);
}

TEST_F(MainModelTest, ALevelPastItsTableReadsAsTheLastRow) {
    SetSavedText("main-stats", "0:99");
    Restart();
    EXPECT_EQ(MainModel::totalStats[ATK], 300);
}

TEST_F(MainModelTest, AStatWithoutALevelStartsAtTheFirstUpgradeAndASparseSourceReadsWhole) {
    // HP has a saved level of 0 and attack has no entry at all.
    SetSavedText("main-stats", "1:0");
    SetSavedText("bonus-stats-0", "0:20");
    Restart();
    EXPECT_EQ(MainModel::GetStatsLevel(PlayerStats::HP), 1);
    EXPECT_EQ(MainModel::allBonusStats(StatsSource::Weapon).size(), PLAYER_STATS_COUNT);
    EXPECT_EQ(MainModel::allBonusStats(StatsSource::Weapon).Get(PlayerStats::HP), 0);
    // The missing stats are filled in as zeros in memory only; reading a sparse source does not
    // rewrite its text.
    EXPECT_EQ(SavedText("bonus-stats-0"), "0:20");

    MainModel::mainCharacterStatsLevel.Edit([](auto& levels) { levels.erase(ATK); });
    EXPECT_EQ(MainModel::GetStatsLevel(ATK), 0);
    // With no entry to add to, the 5 is not counted: attack goes to level 2, the first upgrade.
    // The total is 200 * 1.2 = 240, as the weapon bonus of 20 saved above still applies.
    MainModel::UpdateStatsLevel(ATK, 5);
    EXPECT_EQ(MainModel::GetStatsLevel(ATK), 2);
    EXPECT_DOUBLE_EQ(MainModel::totalStats[ATK], 240);
}

TEST_F(MainModelTest, RemoteRowsReplaceTheirLevelsAndThoseOutsideAreSkipped) {
    // A row is level, value and price. Levels 0 and 4 lie outside the three rows, level 2 is not
    // given and keeps its 200, and of the two rows for level 3 the later one stands.
    RemoteConfig::statsAttackRemoteConfig.values = {{0, 7, 7}, {1, 11, 12}, {3, 30, 0}, {4, 7, 7}, {3, 33, 34}};
    LoadingScene::UpdateDataRemoteConfig();
    // Stops the test here if the table changed its size, as the lines below index into it.
    ASSERT_EQ(attackRows().size(), 3u);
    EXPECT_EQ(attackRows()[0].price, 12);
    EXPECT_EQ(attackRows()[1].value, 200);
    EXPECT_EQ(attackRows()[2].value, 33);
}

TEST_F(MainModelTest, ANewItemStartsAtLevelZeroAndMoreCopiesKeepItsLevel) {
    MainModel::CollectEquippableItem("axe", 3);
    EXPECT_EQ(SavedText("collected-equippable-level"), "axe:0");

    MainModel::UpdateEquippableLevel("axe", 4);
    // The bow is not owned yet, so this 2 does not last: its first copy puts it at level 0. The
    // axe, already owned, keeps its 4.
    MainModel::UpdateEquippableLevel("bow", 2);
    MainModel::CollectEquippableItems({{"axe", 2}, {"bow", 1}});
    EXPECT_EQ(SavedText("collected-equippable-level"), "axe:4;bow:0");
    EXPECT_EQ(SavedText("collected-equippable-amount"), "axe:5;bow:1");

    // A look-up stores an amount entry of 0, so later copies are added to it and no level is set.
    EXPECT_EQ(MainModel::GetEquippableItemAmount("cap"), 0);
    // An entry of 0 does not count as collected, although the look-up has just stored one.
    EXPECT_FALSE(MainModel::IsEquippableItemCollected("cap"));
    MainModel::CollectEquippableItem("cap", 1);
    EXPECT_EQ(SavedText("collected-equippable-level"), "axe:4;bow:0");
    EXPECT_EQ(SavedText("collected-equippable-amount"), "axe:5;bow:1;cap:1");
}

TEST_F(MainModelTest, SkillSlotsAndAdSummonCooldownsStayInRange) {
    // There are six slots, 0 to 5, so slot 6 is refused, and no first equip is reported for it.
    MainModel::EquipSkill("bolt", 6);
    EXPECT_THAT(TrackingManager::QueuedEventNames(), testing::IsEmpty());
    MainModel::EquipSkill("bolt", 0);
    // Takes the place of "bolt" in the same slot. It is the second equip, so the event stays
    // queued once.
    MainModel::EquipSkill("beam", 0);
    MainModel::UnequipSkill("other", 1);
    EXPECT_EQ(SavedText("current-skills"), "beam,none,none,none,none,none");
    EXPECT_THAT(TrackingManager::QueuedEventNames(), testing::ElementsAre("FIRST_SLOT_SKILL_EQUIP"));
    // The first equip is told once per device, not once per run.
    Restart();
    MainModel::EquipSkill("bolt", 5);
    EXPECT_THAT(TrackingManager::QueuedEventNames(), testing::IsEmpty());

    MainModel::SetSummonWithAdRemainTime(SummonType::Gear, 15);
    // 15 - 20 would be -5 and stops at 0.
    MainModel::UpdateSummonWithAdRemainTime(SummonType::Gear, -20);
    EXPECT_EQ(MainModel::summonWithAdRemainTime().Get(SummonType::Gear), 0);
    MainModel::SetSummonWithAdStartTime(SummonType::Gear, -30);
    EXPECT_EQ(MainModel::summonWithAdStartTime().Get(SummonType::Gear), 0);
    const int adSummons = MainModel::summonWithAdCount().Get(SummonType::Gear);
    // The count goes up by one even though 5 is passed.
    MainModel::UpdateSummonWithAdCount(SummonType::Gear, 5);
    EXPECT_EQ(MainModel::summonWithAdCount().Get(SummonType::Gear), adSummons + 1);
    MainModel::summonAmount.Edit([](auto& amounts) { amounts.erase(SummonType::Toy); });
    // -1 tells a type without an entry from one summoned 0 times.
    EXPECT_EQ(MainModel::GetSummonItemAmount(SummonType::Toy), -1);
}

TEST_F(MainModelTest, IdleGoldGrowsWithTheAbsenceReward) {
    // Written straight into the totals, so 50 % applies without any source. The base is 400 gold a
    // minute: 6 s give 40, and 40 * 1.5 = 60.
    MainModel::totalStats[PlayerStats::AbsenceReward] = 50;
    EXPECT_DOUBLE_EQ(MainModel::GetIdleGoldByTime(PerTime::Hours, 24), 864'000);
    EXPECT_DOUBLE_EQ(MainModel::GetIdleGoldByTime(PerTime::Days, 1), 864'000);
    EXPECT_DOUBLE_EQ(MainModel::GetIdleGoldByTime(PerTime::Seconds, 6), 60);
}

class WornGearTest : public BootedGameFixture {
protected:
    static const GearConfig& gears() { return *ConfigLoader::instance().gearConfig; }
};

TEST_F(WornGearTest, SwappingWeaponsMovesTheirBonus) {
    const Weapon& plain = gears().weapons[0];
    const Weapon& fine = gears().weapons[5];
    MainModel::CollectEquippableItems({{plain.itemID, 1}, {fine.itemID, 1}});

    GameController::EquipWeapon(plain.itemID, true);
    // Wearing the same weapon again must not add its bonus twice.
    GameController::EquipWeapon(plain.itemID, true);
    // Taking off a weapon that is not worn leaves the worn one and its bonus in place.
    GameController::EquipWeapon(fine.itemID, false);
    EXPECT_DOUBLE_EQ(Bonus(StatsSource::Weapon, ATK), plain.GetEquippedEffect());
    EXPECT_EQ(MainModel::FindBestUnlockedWeaponAvailable(), &fine);

    GameController::EquipWeapon(fine.itemID, true);
    EXPECT_DOUBLE_EQ(Bonus(StatsSource::Weapon, ATK), fine.GetEquippedEffect());
    EXPECT_EQ(MainModel::currentGears().at(GearType::Weapon), fine.itemID);
    // The search offers only something better than what is worn, so it returns null once the best
    // owned weapon is on.
    EXPECT_EQ(MainModel::FindBestUnlockedGearAvailable(GearType::Weapon), nullptr);

    GameController::EquipWeapon(fine.itemID, false);
    EXPECT_EQ(Bonus(StatsSource::Weapon, ATK), 0);
    EXPECT_FALSE(MainModel::HasWeaponEqiupped());
}

TEST_F(WornGearTest, ADriftedArmorBonusIsRebuiltAtStart) {
    const Armor& armor = gears().armors[0];
    // The cast makes the sum a double one; added as floats, it could round further off than
    // EXPECT_DOUBLE_EQ allows.
    const double expected = static_cast<double>(armor.GetOwnedEffect()) + armor.GetEquippedEffect();
    MainModel::CollectEquippableItem(armor.itemID, 1);
    GameController::EquipArmor(armor.itemID, true);
    // Pushes the saved bonus 999 away from what the armor gives. The start has to work it out
    // again from the items held, as correcting it by a difference would keep the error.
    GameController::UpdateBonusStats(StatsSource::Armor, PlayerStats::HP, 999);

    Restart();
    EXPECT_DOUBLE_EQ(Bonus(StatsSource::Armor, PlayerStats::HP), expected);
}

}  // namespace
