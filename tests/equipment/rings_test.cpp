/*
 * Checks a ring's whole life: forged during a run, collected, worn, enhanced, dismantled and
 * saved. The fixture gives RingModel a small table with round figures, so the expected bonuses can
 * be worked out by hand. Forge goes through the controller in the order the game needs, which is
 * create, add options, collect, and returns the id that the later calls take. Restarts in the
 * middle of a test show that rings and bookings survive in the save.
 */
#include "equipment/rings/ring_config.h"
#include "equipment/rings/ring_controller.h"
#include "equipment/rings/ring_model.h"
#include "support/game_fixture.h"

namespace {

using enum PlayerStats;

class RingsTest : public GameFixture {
protected:
    // Every grade has ATK 10, HP 20 and two enhancements, which multiply by 1.5 up to ring level 3.
    void Configure() override {
        std::string rings, grades;
        for (const RingRarity grade : ValuesOf<RingRarity>()) {
            // Read before anything is appended, so one comma serves both lists: none ahead of the
            // first entry, one ahead of each later entry.
            const std::string_view comma = rings.empty() ? "" : ",";
            // Doubled braces come out of fmt as single ones, and the numbered fields let the
            // grade's name be used twice.
            rings += fmt::format(R"({0}{{"itemID": "ring-{1}", "ringRarity": "{1}", "skillID": "bolt",
                "skillDamageSlope": 1.5, "skillDamageIntercept": 10, "levelAdditive": 2}})",
                                 comma, NameOf(grade));
            grades += fmt::format(R"({}{{"ringRarity": "{}", "baseAtk": 10, "baseHP": 20,
                "enhanceCosts": [4, 6], "dismantlePowders": [1, 3, 7]}})",
                                  comma, NameOf(grade));
        }
        RingModel::Init(Table<RingConfig>(fmt::format(R"({{"rings": [{}], "ringRarityConfigs": [{}],
            "ringEnhanceBonuses": [{{"minRingLevel": 1, "maxRingLevel": 3, "bonusRatio": 1.5}}]}})",
                                                      rings, grades)));
    }

    // Always starts from grade 0. The id is read from currentRing, which still holds the ring
    // after it has been collected.
    static std::string Forge(int level, const std::vector<RingOption>& options = {}) {
        RingController::CreateNewRing(0, level);
        for (const RingOption& option : options) RingController::AddRingOption(option);
        RingController::CollectRing(*RingModel::currentRing);
        return RingModel::currentRing->ringDataID;
    }

    static double Booked(PlayerStats stat) { return Bonus(StatsSource::Ring, stat); }
};

TEST_F(RingsTest, ARunForgesOneRingAndItsMultipliersEndWithIt) {
    // A grade beyond the table is brought back into range: 7 gives S, the top, from which no
    // increase is possible.
    RingController::CreateNewRing(7, 4);
    EXPECT_EQ(RingModel::currentRing->grade(), RingRarity::S);
    EXPECT_FALSE(RingController::IncreaseRingGrade());

    RingController::CreateNewRing(-2, 4);
    RingController::AddRingOption({RingOptionType::BonusStats, HP, 1, 0});
    RingController::AddRingOption({RingOptionType::GradeIncrease});
    EXPECT_TRUE(RingModel::hasLastOption);
    RingController::AddRingBattleOption({ATK, 0, 50, 25});
    RingController::AddRingBattleOption({ATK, 0, 50, 50});
    EXPECT_FALSE(RingModel::hasLastOption);
    // Battle options add up and do not multiply: 1 + 0.25 + 0.50 is 1.75, where a product would
    // give 1.875. HP stays at 1 because its option above is a bonus of the ring and not a battle
    // multiplier.
    EXPECT_EQ(RingModel::GetTotalStatsRing(ATK), 1.75);
    EXPECT_EQ(RingModel::GetTotalStatsRing(HP), 1);

    // The value's share is worked out in single precision before it joins the multiplier.
    RingController::AddRingBattleOption({HP, 0, 50, 15});
    EXPECT_EQ(RingModel::GetTotalStatsRing(HP), 1 + double{0.15f});

    RingController::CollectRing(*RingModel::currentRing);
    // Collecting the same ring twice must keep one copy, as the comparison after the restart
    // shows.
    RingController::CollectRing(*RingModel::currentRing);
    EXPECT_EQ(RingModel::GetTotalStatsRing(ATK), 1);
    const RingData forged = *RingModel::currentRing;
    EXPECT_EQ(forged.ringID, "ring-D");

    Restart();
    EXPECT_EQ(RingModel::ringDatasContainer().ringDatas, std::vector{forged});
}

TEST_F(RingsTest, BonusesGrowWithLevelAndWithTheBandsRatio) {
    // Each level above the first multiplies by about 1.0668, so two steps give 1.13806, and two
    // enhancements at 1.5 give 2.25. The attack comes to about 25.6.
    EXPECT_NEAR((RingData{.ringLevel = 3, .ringEnhanceLevel = 2}.GetAttack()), 10 * 1.13806 * 2.25, 1e-3);
    // Level 4 lies above the band of 1 to 3, so its two enhancements add nothing.
    EXPECT_EQ((RingData{.ringLevel = 4, .ringEnhanceLevel = 2}.GetHP()), RingData{.ringLevel = 4}.GetHP());
}

TEST_F(RingsTest, OnlyTheWornRingCountsAndASwapMovesAttackOnce) {
    const std::string first =
        Forge(1, {{RingOptionType::BonusStats, ATK, 0.5f, 5}, {RingOptionType::BonusStats, GoldBonus, 2, 1}});
    const std::string second = Forge(1);
    // Wearing the same ring twice must book it once, and taking off a ring that is not worn must
    // change nothing.
    RingController::EquipRing(first, true);
    RingController::EquipRing(first, true);
    RingController::EquipRing(second, false);
    Restart();
    // An option gives its slope times the level plus its intercept, without the fraction. At level
    // 1 the ATK option is 0.5 + 5, counted as 5, on top of the base 10; GoldBonus is 2 + 1.
    EXPECT_EQ(std::tuple(Booked(ATK), Booked(HP), Booked(GoldBonus)), std::tuple(15, 20, 3));
    EXPECT_EQ(RingModel::GetImpactSkillBonus().skillID, "bolt");
    EXPECT_FLOAT_EQ(RingModel::GetImpactSkillBonus().factor, 1.14f);

    std::vector<float> attackChanges;
    GameController::updateBonusStatsEvent.Subscribe([&](PlayerStats stat, float change) {
        if (stat == ATK) attackChanges.push_back(change);
    });
    RingController::EquipRing(second, true);
    // The swap from 15 to 10 is announced once as -5, not as -15 followed by +10.
    EXPECT_EQ(attackChanges, std::vector{-5.0f});

    RingController::EquipRing(second, false);
    EXPECT_EQ(std::tuple(Booked(ATK), Booked(HP), Booked(GoldBonus)), std::tuple(0, 0, 0));
    EXPECT_EQ(RingModel::GetImpactSkillBonus().factor, 1);
}

TEST_F(RingsTest, ASwapAddsUpTheAttackChangeStepByStep) {
    const std::string weak = Forge(1);
    const std::string strong = Forge(2, {{RingOptionType::BonusStats, ATK, 0, 6}});
    RingController::EquipRing(weak, true);
    std::vector<float> attackChanges;
    GameController::updateBonusStatsEvent.Subscribe([&](PlayerStats stat, float change) {
        if (stat == ATK) attackChanges.push_back(change);
    });
    RingController::EquipRing(strong, true);

    // The old ring's ATK out, the new ring's in, then its option: summed in another grouping, the single-precision
    // figure ends a step lower.
    float expected = -RingModel::GetRingData(weak)->GetAttack();
    // In figures this is -10 + 10.668 + 6, or about 6.668. The comparison below is exact, so the
    // order of these additions has to follow the order of booking.
    expected += RingModel::GetRingData(strong)->GetAttack();
    expected += 6;
    EXPECT_EQ(attackChanges, std::vector{expected});
}

TEST_F(RingsTest, RemovingARingTakesBackExactlyWhatWearingItBooked) {
    // ATK 10.668 at level 2 and options of 203 and 299: their sum added at once rounds the other way.
    const std::string ring =
        Forge(2, {{RingOptionType::BonusStats, ATK, 0, 203}, {RingOptionType::BonusStats, ATK, 0, 299}});
    RingController::EquipRing(ring, true);
    RingController::EquipRing(ring, false);
    // Compared without a tolerance, since a remainder of even one rounding step would stay in the
    // books.
    EXPECT_EQ(Booked(ATK), 0);
}

TEST_F(RingsTest, EnhancingSpendsPowderAndDismantlingReturnsSome) {
    const std::string id = Forge(1);
    RingController::EquipRing(id, true);
    // The ring is below its top level, so only the missing powder holds it back.
    EXPECT_FALSE(RingModel::GetRingData(id)->CheckEnhanceable().canEnhance);

    GameController::UpdateResource(ResourceType::Powder, 30);
    // These are the enhanceCosts from Configure. The ring is looked up again on each pass because
    // the check depends on its present enhancement level.
    for (const int cost : {4, 6}) {
        const RingEnhanceCheck check = RingModel::GetRingData(id)->CheckEnhanceable();
        ASSERT_TRUE(check.canEnhance);
        EXPECT_EQ(check.cost, cost);
        RingController::EnhanceRing(id, check.cost);
    }
    const RingEnhanceCheck top = RingModel::GetRingData(id)->CheckEnhanceable();
    // At the top the check still names the last cost, 6, so callers must look at isMax or
    // canEnhance and not at the cost.
    EXPECT_EQ(std::tie(top.canEnhance, top.cost, top.isMax), std::tuple(false, 6, true));
    // 10 × 1.5 × 1.5, booked while the ring is worn.
    EXPECT_EQ(Booked(ATK), 22.5);

    RingController::DismantleRing(id);
    Restart();
    // Both enhancements cost 10 together, and a ring enhanced twice returns the third entry of
    // dismantlePowders, 7, which leaves 27.
    EXPECT_EQ(MainModel::GetResource(ResourceType::Powder), 30 - 10 + 7);
    EXPECT_FALSE(RingModel::HasRing());
    EXPECT_EQ(Booked(ATK), 0) << "a worn ring takes its bonus with it";
}

TEST_F(RingsTest, BattleOptionsDrawMultiplesOfTheirStep) {
    // Takes the option by value, so the caller's stays as it was. Sixty draws make it all but
    // certain that each possible value turns up.
    const auto draws = [](RingBattleOption option) {
        std::set<int> values;
        for (int i = 0; i < 60; ++i) {
            option.UpdateBonusValue();
            values.insert(option.value);
        }
        return values;
    };
    // ATK moves in steps of 5 and SkillCooldown in steps of 1, and both ends of the range can be
    // drawn.
    EXPECT_EQ(draws({ATK, 0, 10}), (std::set{0, 5, 10}));
    EXPECT_EQ(draws({SkillCooldown, 1, 3}), (std::set{1, 2, 3}));

    // No multiple of 5 lies between 3 and 3, so the draw has to settle for the bound instead of
    // searching on.
    RingBattleOption hopeless{ATK, 3, 3};
    hopeless.UpdateBonusValue();
    EXPECT_EQ(hopeless.value, 3);
}

TEST_F(RingsTest, TheSavedDocumentKeepsItsForm) {
    const std::string document = R"(<?xml version="1.0" encoding="utf-16"?>
<RingDataContainer xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">
  <ringDatas>
    <RingData>
      <ringDataID>id</ringDataID>
      <ringID>ring-C</ringID>
      <ringRarity>2</ringRarity>
      <ringLevel>7</ringLevel>
      <ringEnhanceLevel>1</ringEnhanceLevel>
      <ringOptions>
        <RingOption>
          <optionType>BonusStats</optionType>
          <impactStats>HP</impactStats>
          <slope>0.1</slope>
          <intercept>5</intercept>
        </RingOption>
      </ringOptions>
      <ringBattleOptions />
    </RingData>
  </ringDatas>
</RingDataContainer>)";
    // The fields are filled by position, so a reordered member would change what this builds. The
    // grade is written as a number and the option's type and stat by name, and the empty battle
    // list still gets its element.
    const RingDataContainer rings{{{"id", "ring-C", 2, 7, 1, {{RingOptionType::BonusStats, HP, 0.1f, 5}}, {}}}};
    // Compared character by character, so the indentation, the header and the element order all
    // belong to the format.
    EXPECT_EQ(RingModel::RingDataToString(rings), document);
    EXPECT_EQ(RingModel::StringToRingDataContainer(document).ringDatas, rings.ringDatas);
}

TEST_F(RingsTest, AnUnreadableDocumentIsKeptAsideAndPlayGoesOn) {
    Forge(1);
    // A copy of a good save, from which the broken ones are made: one cut in half, one well-formed
    // with a word where a number belongs, and one with a foreign root element.
    const std::string sound = SavedText("ring-datas");
    for (const std::string& broken :
         {sound.substr(0, sound.size() / 2), ReplaceAll(sound, ">1<", ">one<"), std::string("<Other />")}) {
        // Cleared on each pass, so the check below cannot succeed on the text kept by the pass
        // before.
        SetSavedText("ring-datas-unreadable", "");
        SetSavedText("ring-datas", broken);
        Restart();
        EXPECT_FALSE(RingModel::HasRing());
        // Forging writes a new save over the broken one, and the text kept aside must outlast
        // that.
        Forge(1);
        EXPECT_EQ(SavedText("ring-datas-unreadable"), broken);
    }
}

TEST_F(RingsTest, AFreeStepAndAWeakeningRatioLoadButANegativeCostDoesNot) {
    // Only builds and returns a table; the model goes on with the one from Configure.
    const auto read = [](std::string_view costs, float ratio) {
        std::string rings, grades;
        for (const RingRarity grade : ValuesOf<RingRarity>()) {
            const std::string_view comma = rings.empty() ? "" : ",";
            rings += fmt::format(R"({0}{{"itemID": "ring-{1}", "ringRarity": "{1}", "skillID": "bolt"}})", comma,
                                 NameOf(grade));
            grades += fmt::format(R"({}{{"ringRarity": "{}", "baseAtk": 10, "baseHP": 20, "enhanceCosts": {},
                "dismantlePowders": [1, 3, 7]}})",
                                  comma, NameOf(grade), costs);
        }
        return Table<RingConfig>(fmt::format(R"({{"rings": [{}], "ringRarityConfigs": [{}],
            "ringEnhanceBonuses": [{{"minRingLevel": 1, "maxRingLevel": 3, "bonusRatio": {}}}]}})",
                                             rings, grades, ratio));
    };
    EXPECT_EQ(read("[0, 6]", 0.5f).GetEnhnaceBonusRatio(2), 0.5f);
    // The ratio is an ordinary one here, so the negative cost is what makes the loading throw.
    EXPECT_ANY_THROW(read("[-1, 6]", 1.5f));
}

}  // namespace
