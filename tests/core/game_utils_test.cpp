/*
 * Checks the helpers that turn numbers and durations into short texts, find the bounds of days and
 * weeks, and roll by odds, along with the rules that unlock features. Most cases are tables of
 * input and expected result, chosen at the edges where rounding, a change of unit or a new week
 * sets in. The rolls are checked by counting many of them, and the unlock rules by moving the
 * saved progress across their thresholds.
 */
#include "core/game_utils.h"

#include <cmath>
#include <limits>
#include <set>

#include "battle/difficulty/difficulty_model.h"
#include "core/unlocks.h"
#include "support/allocations.h"
#include "support/game_fixture.h"

namespace {

class GameUtilsTest : public GameFixture {};

TEST_F(GameUtilsTest, WritesLargeNumbersWithLetters) {
    // One letter stands for each factor of a thousand, and after Z, at 2e78, the letters double.
    // Below a thousand the fraction is cut, while 1005 becomes 1.005 thousands and rounds up to
    // 1.01A. 9999 rounds to 10.00 and loses its zeros, but 999999 is cut to 999A and never shows
    // as 1000A.
    const std::pair<double, const char*> cases[] = {
        {0, "0"},      {999.99, "999"},  {1000, "1A"},     {1005, "1.01A"}, {1125, "1.13A"},     {1234, "1.23A"},
        {9999, "10A"}, {12345, "12.3A"}, {999999, "999A"}, {2.5e6, "2.5B"}, {-1500.5, "-1501"},  {2e78, "2Z"},
        {2e81, "2AA"}, {2e156, "2AZ"},   {2e162, "2BA"},   {2e243, "2CA"},  {std::nan(""), "0"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(GameUtils::DoubleToString(value), text);
    // With 1 as the second argument, thousands are written out in full and the letters begin at a
    // million.
    EXPECT_EQ(GameUtils::DoubleToString(999999, 1), "999999");
    EXPECT_EQ(GameUtils::DoubleToString(1e6, 1), "1B");
    EXPECT_EQ(GameUtils::DoubleToString(1.01f, -1), "1.01");
    EXPECT_EQ(GameUtils::DoubleToString(0.2f, -1), "0.2");
    // A negative number keeps up to two decimals, rounded as its positive would be, however large it is.
    EXPECT_EQ(GameUtils::DoubleToString(-0.5, -1), "-0.5");
    // The double nearest to 1.005 lies slightly below it, so plain rounding to two places would
    // give 1.00. The expected text needs that error made up for.
    EXPECT_EQ(GameUtils::DoubleToString(-1.005, -1), "-1.01");
    EXPECT_EQ(GameUtils::DoubleToString(-1234.567, -1), "-1234.57");
    EXPECT_EQ(GameUtils::DoubleToString(-5e6, -1), "-5000000");
    // A value that rounds to nothing loses its minus sign too.
    EXPECT_EQ(GameUtils::DoubleToString(-0.001, -1), "0");
    EXPECT_EQ(GameUtils::DoubleToString(0.0009, -1), "0");
    EXPECT_EQ(GameUtils::DoubleToString(0.005, -1), "0.01");
    EXPECT_EQ(GameUtils::FloatToString(1005), "1.01A");
    // The counters write as they roll: a short number costs no allocation.
    std::string written;
    // The string is declared outside the counted call, so what is counted is the work of writing
    // and assigning the text.
    EXPECT_EQ(CountAllocations([&] { written = GameUtils::DoubleToString(1234.567); }), 0);
    EXPECT_EQ(written, "1.23A");
}

TEST_F(GameUtilsTest, EveryMagnitudeHasItsOwnSuffixAndInfinityEnds) {
    std::set<std::string> texts;
    // The last step is 2e306. One more factor of a thousand would pass the largest double, about
    // 1.8e308.
    for (int thousands = 1; thousands <= 102; ++thousands) {
        const std::string text = GameUtils::DoubleToString(2 * std::pow(1000.0, thousands));
        EXPECT_TRUE(texts.insert(text).second) << text;
    }
    using Limits = std::numeric_limits<double>;
    EXPECT_EQ(GameUtils::DoubleToString(Limits::infinity()), GameUtils::DoubleToString(Limits::max()));
    // Infinity is written as the largest float, about 3.4e38. That is 340 times 1000 to the
    // twelfth power, and L is the twelfth letter.
    EXPECT_EQ(GameUtils::FloatToString(std::numeric_limits<float>::infinity()), "340L");
}

TEST_F(GameUtilsTest, WritesDurationsInTheirTwoLargestUnits) {
    // Parts are cut and not rounded: 3599.7 seconds give 59 minutes, with the seconds dropped.
    // 90000 is one day of 86400 plus one hour of 3600. Zero has a form of its own, ending in a
    // space.
    const std::pair<double, const char*> cases[] = {{0, "0s "},           {59.7, "0 m 59 s"}, {61, "1 m 1 s"},
                                                    {3599.7, "0 h 59 m"}, {3600, "1 h 0 m"},  {90000, "1 d 1 h"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(GameUtils::TimeToString(seconds), text);
}

TEST_F(GameUtilsTest, ADayEndsATickBeforeTheNextAndWeeksTurnOnSunday) {
    for (const DateTime moment : {DateTime(2024, 3, 1), DateTime(2024, 3, 1, 23, 59, 59), DateTime(2027, 3, 1, 12)}) {
        // Each moment in the list falls on 1 March, so the next day can be written as a fixed 2
        // March.
        const DateTime next(moment.year(), 3, 2);
        EXPECT_EQ(GameUtils::EndOfDay(moment), next - TimeSpan{1});
        EXPECT_EQ(GameUtils::StartOfDay(moment), next - TimeSpan{TimeSpan::TICKS_PER_DAY});
    }
    // 1 January 2027 is a Friday, 1 January 2023 a Sunday; 2024 is a leap year that began on a Monday.
    const std::pair<DateTime, int> weeks[] = {{DateTime(2027, 1, 1), 1},   {DateTime(2027, 1, 2, 23), 1},
                                              {DateTime(2027, 1, 3), 2},   {DateTime(2023, 1, 1), 1},
                                              {DateTime(2023, 1, 7), 1},   {DateTime(2023, 1, 8), 2},
                                              {DateTime(2024, 12, 31), 53}};
    // The week holding 1 January is week 1 however short it is: in 2027 it has just the Friday and
    // Saturday, and Sunday the 3rd opens week 2.
    for (const auto& [date, week] : weeks) EXPECT_EQ(GameUtils::GetWeekOfYear(date), week) << date.year();
}

TEST_F(GameUtilsTest, RollsFollowTheirOdds) {
    // The weights add up to 4, so index 1 should take a quarter of the 4000 rolls, or 1000, and
    // the entries of weight 0 none. The spread of such a count is about 27, which leaves the
    // margin of 100 ample.
    const std::vector<float> weights{0, 1, 0, 3};
    std::array<int, 4> picks{};
    int hits = 0;
    for (int roll = 0; roll < 4000; ++roll) {
        ++picks.at(GameUtils::GetRandomByWeight(weights));
        hits += GameUtils::GetRandomPercent(25);
    }
    EXPECT_EQ(picks[0] + picks[2], 0);
    EXPECT_NEAR(picks[1], 1000, 100);
    EXPECT_NEAR(hits, 1000, 100);
    EXPECT_EQ(GameUtils::GetRandomByWeight({}), -1);
    // When all weights are 0 the last index is given, while an empty list gives -1, which callers
    // must not use as an index.
    EXPECT_EQ(GameUtils::GetRandomByWeight(std::vector<float>{0, 0}), 1);
}

TEST_F(GameUtilsTest, AnUnlockRuleHoldsFromItsThresholdOn) {
    const auto byStage = DataNode::Parse(R"({"stage": 123})").As<UnlockRule>();
    const auto byQuests = DataNode::Parse(R"({"quests": 15})").As<UnlockRule>();
    // Stage 122 is one short of its threshold while 15 quests meet theirs exactly. The second half
    // swaps the two, so each rule is seen on both sides and neither can be reading the other's
    // counter.
    MainModel::highestStage.Set(122);
    save().SetValue("total-quest-completed", 15);
    EXPECT_FALSE(byStage.IsMet());
    EXPECT_TRUE(byQuests.IsMet());

    MainModel::highestStage.Set(123);
    save().SetValue("total-quest-completed", 14);
    EXPECT_TRUE(byStage.IsMet());
    EXPECT_FALSE(byQuests.IsMet());

    EXPECT_EQ(byQuests.Hint(), "Unlocks at Quest 15");
    // No difficulty texts are set yet, so question marks stand in for the name. Once two are set,
    // stage 123 takes the second, with its colour filled in as FF0000.
    EXPECT_EQ(byStage.Hint(), "Unlocks at ??? 3-4");
    DifficultyModel::config.difficultyTexts = {{.text = "Easy"},
                                               {.text = "<color=#{color}>Hard</color>", .color = Color{1, 0, 0, 1}}};
    EXPECT_EQ(byStage.Hint(), "Unlocks at <color=#FF0000>Hard</color> 3-4");
    EXPECT_THROW(DataNode::Parse(R"("no-such-feature")").As<UnlockRule>(), DataError);
    // A threshold below nought holds from the start.
    save().SetValue("total-quest-completed", 0);
    EXPECT_TRUE(DataNode::Parse(R"({"quests": -1})").As<UnlockRule>().IsMet());
}

}  // namespace
