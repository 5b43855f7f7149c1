/*
 * Checks how Legion ring options are drawn for an offer, worded for display and picked
 * automatically, together with the squad helpers that go with a run. The drawing and wording tests
 * build a small ring table, hand it to a LegionOptionDraw with the grade of the current ring, and
 * read the drawn indexes back through GetRingOption. An index below six is a position in the
 * "ringOptions" list of OPTIONS, so the order of those rows is part of what the tests expect. The
 * last three tests work on literal values and need no table.
 */
#include "engine/random/random.h"
#include "equipment/rings/ring_config.h"
#include "modes/legion/legion_options.h"
#include "support/game_fixture.h"

namespace {

using enum PlayerStats;

// Two grade increases, ATK twice under one kind, HP, cooldowns, and two battle options.
constexpr std::string_view OPTIONS = R"(
  "ringOptions": [
    {"optionType": "GradeIncrease"},
    {"optionType": "GradeIncrease"},
    {"optionType": "BonusStats", "impactStats": "ATK", "slope": 1, "intercept": 5},
    {"optionType": "BonusStats", "impactStats": "ATK", "slope": 2, "intercept": 1},
    {"optionType": "BonusStats", "impactStats": "HP", "slope": 0, "intercept": 0},
    {"optionType": "BonusStats", "impactStats": "SkillCooldown", "slope": 0, "intercept": 4}
  ],
  "ringBattleOptions": [
    {"impactStats": "ATK", "minValue": 10, "maxValue": 20},
    {"impactStats": "ATK", "minValue": 30, "maxValue": 40}
  ],
  "ringOptionDetails": [
    {"optionType": "GradeIncrease", "description": "Grade up"},
    {"optionType": "BonusStats", "impactStats": "ATK", "description": "Attack"},
    {"optionType": "BonusStats", "impactStats": "HP", "description": "Health"},
    {"optionType": "BonusStats", "impactStats": "SkillCooldown", "description": "Cooldown"}
  ],
  "ringBattleOptionDetails": [{"impactStats": "ATK", "description": "Attack now"}]
)";

class LegionTest : public GameFixture {
protected:
    // With one ring of each grade, which every catalogue needs.
    const RingConfig& catalogue() {
        // Both lists grow in the same loop, so each rarity gets one ring and one grade row, and a
        // rarity added to the enum is covered without an edit here.
        std::string rings, grades;
        for (const RingRarity grade : ValuesOf<RingRarity>()) {
            // One separator serves both strings because they are empty at the same time, on the
            // first pass only.
            const std::string_view comma = rings.empty() ? "" : ",";
            // Doubled braces are literal braces to fmt. The arguments are numbered because the
            // grade name is used twice.
            rings += fmt::format(R"({0}{{"itemID": "ring-{1}", "ringRarity": "{1}", "skillID": "bolt"}})", comma,
                                 NameOf(grade));
            grades += fmt::format(
                R"({}{{"ringRarity": "{}", "baseAtk": 1, "baseHP": 1, "enhanceCosts": [4], "dismantlePowders": [1, 3]}})",
                comma, NameOf(grade));
        }
        // OPTIONS has no outer braces of its own: it is spliced in as further keys of the object
        // that is opened here.
        return Table<RingConfig>(
            fmt::format(R"({{"rings": [{}], "ringRarityConfigs": [{}], {}}})", rings, grades, OPTIONS));
    }

    // The first half of the pair is true for a ring option and false both for a battle option and
    // for an index outside the lists.
    static bool Ring(const LegionOptionDraw& draw, int index) { return draw.GetRingOption(index).first; }
};

TEST_F(LegionTest, AnOfferNeverRepeatsARingKindAndStat) {
    const RingConfig& rings = catalogue();
    LegionOptionDraw draw(rings, RingRarity::B);
    // The draw is random, so one offer proves little. The 0.7 roll mixes ring and battle options,
    // and the table holds two rows each for the grade and for ATK, so repeats would show up over
    // 200 runs.
    for (int run = 0; run < 200; ++run) {
        const std::vector<int> offer = draw.TakeOption(3, false, false, [] { return ::Random::Value() < 0.7; });
        ASSERT_EQ(offer.size(), 3u);
        int grades = 0, attacks = 0;
        for (int index : offer) {
            const LegionOption option = draw.GetRingOption(index).second;
            const auto* ring = std::get_if<RingOption>(&option);
            // The limit of one for each kind and stat is checked on ring options alone.
            if (!ring) continue;
            grades += ring->optionType == RingOptionType::GradeIncrease;
            // The kind is compared as well as the stat, because a grade row names no stat and must
            // not be counted by whatever its stat field holds.
            attacks += ring->impactStats == ATK && ring->optionType == RingOptionType::BonusStats;
        }
        EXPECT_LE(grades, 1);
        EXPECT_LE(attacks, 1);
    }
}

TEST_F(LegionTest, TheGradeHeadLeadsOnlyFullDrawsBelowTheTopGrade) {
    const RingConfig& rings = catalogue();
    const auto always = [] { return true; };
    LegionOptionDraw draw(rings, RingRarity::A);
    // The third argument asks for the head, and index 0 is the first GradeIncrease row. The second
    // argument, false here, marks a refresh.
    EXPECT_EQ(draw.TakeOption(3, false, true, always).front(), 0);
    // A single option, or a refresh, has no head.
    for (int run = 0; run < 50; ++run) {
        EXPECT_EQ(draw.TakeOption(1, false, true, always).size(), 1u);
        const std::vector<int> refreshed = draw.TakeOption(3, true, true, always);
        // Indexes 0 and 1 are the two grade rows. A refresh may still draw one of them by chance,
        // but not both.
        EXPECT_EQ(std::ranges::count_if(refreshed, [](int i) { return i <= 1; }) <= 1, true);
    }

    LegionOptionDraw top(rings, RingRarity::S);
    // Both grade rows are gone, yet both ATK rows (2 and 3) are still candidates: repeats of a
    // kind are kept out during the draw, not in this list.
    EXPECT_EQ(top.ringCandidates(), (std::vector<int>{2, 3, 4, 5}));
    for (int run = 0; run < 50; ++run) {
        for (int index : top.TakeOption(3, false, true, always)) EXPECT_GT(index, 1);
    }
}

// At the top grade three ring kinds and two battle options are left: a roll that always says "ring" takes the
// battle options once the kinds are used up, and an offer of seven stops at the five there are.
TEST_F(LegionTest, ADrawThatCannotBeFilledStops) {
    LegionOptionDraw top(catalogue(), RingRarity::S);
    const std::vector<int> offer = top.TakeOption(7, false, false, [] { return true; });
    EXPECT_EQ(offer.size(), 5u);
    // Four candidates give three ring options, since taking one ATK row rules out the other.
    EXPECT_EQ(std::ranges::count_if(offer, [&](int i) { return Ring(top, i); }), 3);
    EXPECT_FALSE(top.GetRingOption(99).first);
    // An index outside the lists matches nothing, not even when it is compared with a valid one.
    EXPECT_FALSE(top.EqualsOption({2}, 99));
}

TEST_F(LegionTest, OptionTextsCarryTheirSignsAndValues) {
    const RingConfig& rings = catalogue();
    struct Case {
        int index;
        int level;
        bool withSign;
        std::string text;
    };
    // The value is slope * level + intercept: row 2 at level 3 gives 1 * 3 + 5 = 8. A grade row
    // shows its description alone. With the sign on, a value of 0 is dropped from the text, while
    // without it "0%" is printed. Cooldown counts downwards, so an intercept of 4 reads as -4%.
    for (const Case& c : std::vector<Case>{{0, 3, true, "Grade up"},
                                           {2, 3, true, "Attack +8%"},
                                           {2, 3, false, "Attack 8%"},
                                           {4, 9, true, "Health"},
                                           {4, 9, false, "Health 0%"},
                                           {5, 0, true, "Cooldown -4%"}}) {
        // The draw only serves to turn an index into an option here, so its grade does not matter.
        // std::get throws if the index belongs to a battle option.
        const RingOption option =
            std::get<RingOption>(LegionOptionDraw(rings, RingRarity::E).GetRingOption(c.index).second);
        EXPECT_EQ(DescribeRingOption(rings, option, c.level, c.withSign), c.text) << c.index;
    }
    // The last field is the rolled value, and it alone is printed, not the bounds 10 and 20. A
    // rolled 0 leaves the description bare.
    EXPECT_EQ(DescribeBattleOption(rings, {ATK, 10, 20, 15}), "Attack now +15%");
    EXPECT_EQ(DescribeBattleOption(rings, {ATK, 0, 0, 0}), "Attack now");
}

TEST_F(LegionTest, TheAutomaticChoicePrefersAGradeThenAnyRingOption) {
    const LegionOption grade = RingOption{RingOptionType::GradeIncrease};
    const LegionOption attack = RingOption{RingOptionType::BonusStats, ATK, 1, 1};
    const LegionOption battle = RingBattleOption{ATK, 1, 2, 1};
    // The result is a position in the list, or -1 when there is no ring option to prefer. The
    // grade stands last here, so taking the first ring option would give 1 and fail.
    EXPECT_EQ(PreferredOption({battle, attack, grade}), 2);
    EXPECT_EQ(PreferredOption({battle, attack}), 1);
    EXPECT_EQ(PreferredOption({battle, battle}), -1);
}

TEST_F(LegionTest, EveryReachedSquadRowCountsTowardsTheHeadStart) {
    // A row holds the kind of bonus, the count needed and the amount. The result pairs the grade
    // bonus with the level bonus, and the BonusStats row feeds neither.
    const std::vector<RingBonusByCharacter> rows{{RingOptionType::GradeIncrease, 3, 1},
                                                 {RingOptionType::RingLevel, 5, 2},
                                                 {RingOptionType::GradeIncrease, 9, 1},
                                                 {RingOptionType::BonusStats, 1, 7}};
    EXPECT_EQ(GetBonusByCharacter(rows, 1), std::make_pair(0, 0));
    // Reaching a count exactly is enough: 5 takes the rows for 3 and 5, giving one grade and two
    // levels. At 9 the second grade row is added to the first, not put in its place.
    EXPECT_EQ(GetBonusByCharacter(rows, 5), std::make_pair(1, 2));
    EXPECT_EQ(GetBonusByCharacter(rows, 9), std::make_pair(2, 2));
}

TEST_F(LegionTest, TheSquadIsRebuiltAroundTheCurrentHero) {
    using Squad = std::vector<std::string>;
    // The arguments are the squad of the run, the saved squad and the current hero. With both
    // squads empty the hero stands alone.
    EXPECT_EQ(RebuildSquad({}, {}, "a"), Squad{"a"});
    EXPECT_EQ(RebuildSquad({}, {"a", "b", "c"}, "b"), (Squad{"b", "a", "c"}));
    // A hero who is missing from the saved squad takes the first place, so the size stays at three
    // and "a" drops out.
    EXPECT_EQ(RebuildSquad({}, {"a", "b", "c"}, "d"), (Squad{"d", "b", "c"}));
    // The squad of this game's run stands while it still starts with the current hero.
    EXPECT_EQ(RebuildSquad({"a", "x"}, {"a", "b"}, "a"), (Squad{"a", "x"}));
    // Holding the hero is not enough: "a" is second in the run's squad, so that squad is dropped
    // and the saved one is used.
    EXPECT_EQ(RebuildSquad({"x", "a"}, {"a", "b"}, "a"), (Squad{"a", "b"}));
}

}  // namespace
