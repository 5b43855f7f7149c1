/*
 * Checks how stars are drawn, paid for, levelled and turned into bonuses, on one constellation of
 * three stars. Some tests hand a chosen batch of options to ResolveObservations and
 * ClaimAllObserverResults, which removes chance, while one goes through Observe and its event.
 * Star levels then feed the items put on stars, and the results show in the booked bonuses and the
 * saved text.
 */
#include "castle/astrology/astrology_controller.h"
#include "castle/astrology/astrology_model.h"
#include "quests/daily/daily_quest_model.h"
#include "relics/magic_items/magic_item_controller.h"
#include "relics/magic_items/magic_item_model.h"
#include "support/line_up_fixture.h"

namespace {

// The values lists are indexed by star level, starting at 0, and a level past the end keeps the
// last value: wing at level 4 gives 12.5.
constexpr const char* ASTROLOGY = R"({
    "constellations": [{"constellationID": "heron", "stars": [
        {"starID": "wing", "starRarity": "Common", "astrologyStatsType": "EquippedSkillDamage", "levelCondition": 2,
         "conditions": [{"conditionType": "Skill", "itemRarity": "Epic"}]},
        {"starID": "plume", "starRarity": "Rare", "astrologyStatsType": "EquippedSkillOwnedEffect"},
        {"starID": "beak", "starRarity": "Epic", "astrologyStatsType": "AddTagToCompanion", "bonusCompanionTag": "sky"}
    ]}],
    "basicStatsList": [{"statsType": "EquippedSkillDamage", "impactStats": "SkillDamage", "values": [0, 10, 12.5]},
                       {"statsType": "EquippedSkillOwnedEffect", "impactStats": "ATK", "values": [0, 5, 8, 20]},
                       {"statsType": "AddTagToCompanion", "impactStats": "ATK", "values": [0]}],
    "observerOptions": [{"observerType": "DiscoverStar", "starRarity": "Rare", "exp": 1, "appearRate": 30},
                        {"observerType": "Resource", "resourceType": "Gem", "value": 7, "exp": 2, "appearRate": 50},
                        {"observerType": "AstrologyExp", "value": 20, "exp": 3, "appearRate": 60}],
    "astrologyProgressContainer": {"astrologyProgressStats": [{"exp": 0, "atk": 0, "hp": 0}, {"exp": 10, "atk": 3, "hp": 4},
                               {"exp": 20, "atk": 7, "hp": 9}]}})";

class AstrologyTest : public LineUpFixture {
protected:
    void Configure() override {
        LineUpFixture::Configure();
        AstrologyModel::Init(Table<AstrologyConfig>(ASTROLOGY));
    }

    static const ObserverOption* Option(int index) { return &AstrologyModel::config->observerOptions[index]; }
    static void Claim(const AstrologyController::Batch& batch) {
        AstrologyController::ClaimAllObserverResults(AstrologyController::ResolveObservations(batch));
    }
};

TEST_F(AstrologyTest, RollsTakeTheFirstOptionThatReachesThem) {
    // Rates are thresholds compared with the roll one by one, not shares to add up: 31 passes over
    // 30 and stops at 50. A roll of 61 is above them all and falls back to the first option.
    for (const auto& [roll, option] : {std::pair{30, 0}, {31, 1}, {60, 2}, {61, 0}}) {
        EXPECT_EQ(AstrologyModel::config->GetObserverOption(roll), Option(option)) << roll;
    }
}

TEST_F(AstrologyTest, ABatchBeginsWithTheFirstStarAndIsChargedToFreeTurnsThenBallsThenVideos) {
    AstrologyModel::RenewDailyObserver();
    Give(ResourceType::CrystalBall, 1);
    // Five turns use up the free ones and the one ball, with no video. No star is known yet, so
    // the first draw gives wing in spite of its Rare option, and the next two give plume twice.
    Claim({Option(0), Option(0), Option(0), Option(1), Option(2)});
    EXPECT_EQ(SavedText("astrology-discovered-stars"), "wing:1;plume:2");
    EXPECT_EQ(MainModel::totalGem(), 7);
    // Three star options give 1 each, the gem option 2, and the last one its own 3 plus the value
    // 20.
    EXPECT_EQ(AstrologyModel::astrologyExp(), 3 + 2 + 23);
    EXPECT_EQ(AstrologyModel::remainObserverFreePerDay(), 0);
    EXPECT_EQ(Held(ResourceType::CrystalBall), 0);
    EXPECT_EQ(AstrologyModel::observerWithAdCount(), 0);

    Claim({Option(0)});
    EXPECT_EQ(AstrologyModel::GetStarLevel("plume"), 3);
    EXPECT_EQ(AstrologyModel::observerWithAdCount(), 1);
    EXPECT_EQ(Held(ResourceType::CrystalBall), 0);
}

// The show of a batch comes after it is paid and booked, so leaving it early neither re-rolls nor loses anything.
TEST_F(AstrologyTest, AnObservationIsChargedAndBookedWhenItIsDrawn) {
    AstrologyModel::RenewDailyObserver();
    const int free = AstrologyModel::remainObserverFreePerDay();
    std::vector<ObserverResult> shown;
    // The listener writes to shown by reference, so the subscription is declared after it and ends
    // before it.
    const Subscription listening = AstrologyController::observeEvent.Subscribe(
        [&](const std::vector<ObserverResult>& results, bool) { shown = results; });

    AstrologyController::Observe(2, false);
    ASSERT_EQ(shown.size(), 2u);
    // No frame runs between the call and these checks, so a booking left to a later step would
    // fail them.
    EXPECT_EQ(AstrologyModel::observeTime(), 2);
    EXPECT_EQ(DailyQuestModel::GetCollectQuest(DailyQuestPropertyType::ObserveAstrology), 2) << "a daily activity";
    EXPECT_EQ(AstrologyModel::remainObserverFreePerDay(), free - 2);
    EXPECT_GT(AstrologyModel::astrologyExp(), 0);
    EXPECT_TRUE(shown[0].star && AstrologyModel::IsStarDiscovered(shown[0].star->starID));
    EXPECT_FALSE(shown[0].known);
}

TEST_F(AstrologyTest, LevelsFollowExperienceAndAreBookedOnce) {
    EXPECT_EQ(AstrologyModel::CalculateLevelProgress(9), (AstrologyProgress{0, 9, 10}));
    EXPECT_EQ(AstrologyModel::CalculateLevelProgress(10), (AstrologyProgress{1, 0, 20}));
    // Level 2 is the top, and its cost is not taken off the rest: 45 - 10 = 35 stays, shown
    // against 20.
    EXPECT_EQ(AstrologyModel::CalculateLevelProgress(45), (AstrologyProgress{2, 35, 20}));

    // Each level's stats are totals that replace the last ones, so going up, down and up again
    // ends at 7, not at a sum. The hp column is booked as HPRecovery.
    for (int level : {1, 2, 1, 2}) AstrologyController::UpdateAstrologyLevel(level);
    EXPECT_EQ(Bonus(StatsSource::Astrology, PlayerStats::ATK), 7);
    EXPECT_EQ(Bonus(StatsSource::Astrology, PlayerStats::HPRecovery), 9);
}

TEST_F(AstrologyTest, AnItemOnAStarFollowsTheStarsLevel) {
    AstrologyController::DiscoverStar("wing");
    MainModel::CollectEquippableItems({{"bolt", 9}, {"gale", 1}});
    MainModel::UpdateEquippableLevel("bolt", 2);
    EXPECT_FALSE(AstrologyModel::StarAvailableToEquip("wing"));
    MainModel::UpdateEquippableLevel("gale", 1);
    EXPECT_TRUE(AstrologyModel::StarAvailableToEquip("wing"));

    AstrologyController::EquipItemOnStar("wing", "hail");
    AstrologyController::EquipItemOnStar("wing", "gale");
    for (int i = 0; i < 3; ++i) AstrologyController::DiscoverStar("wing");
    Restart();
    // The item that was replaced keeps an entry with 0. Wing is at level 4 after four discoveries,
    // past its three values, so gale has the last one, 12.5.
    EXPECT_EQ(SavedText("astrology-bonus-stats"), "hail:15,0;gale:15,12.5");
    EXPECT_EQ(AstrologyModel::GetAstrologyStats("gale", PlayerStats::SkillDamage), 12.5f);
    EXPECT_EQ(AstrologyModel::GetAstrologyStats("gale", PlayerStats::SkillCooldown), 0);
}

TEST_F(AstrologyTest, AnOwnedEffectStarTakesBackAllItBooked) {
    AstrologyController::DiscoverStar("plume");
    AstrologyController::EquipItemOnStar("plume", "bolt");
    for (int i = 0; i < 4; ++i) AstrologyController::DiscoverStar("plume");
    // The effect grew from 5 at level 1 to 20, the last value, so taking the item off must remove
    // the present amount and not the one first booked.
    EXPECT_EQ(Bonus(StatsSource::Skill, PlayerStats::ATK), 20);
    EXPECT_EQ(AstrologyModel::GetAllSkillBonusOwnedEffect(), 20);
    AstrologyController::UnequipItemOnStar("plume", "gale");
    AstrologyController::UnequipItemOnStar("plume", "bolt");
    EXPECT_EQ(Bonus(StatsSource::Skill, PlayerStats::ATK), 0);
}

TEST_F(AstrologyTest, ATagOnAFightingCompanionMovesTheBonusesBoundToThatType) {
    MagicItemModel::Init(Table<MagicItemConfig>(R"({"costs": [1], "equippedEffects": [], "fuseConditions": [],
        "allItems": [{"itemID": "cap", "magicItemType": "Hat", "impactStats": ["HP"], "gradeEffects": [
            {"unlockCondition": "Common", "effectType": "BonusStatsWithCompanionType", "companionType": "sky",
             "impactStats": "ATK", "value": 9}]}]})"));
    MagicItemController::GrantItem(MagicItemModel::config->allItems[0], MagicItemRarity::Common);
    MagicItemController::EquipMagicItem(MagicItemModel::tempDatas[0]);
    // The companion joins before it has the tag, so the bonus can only come from the change of
    // tag.
    Join(0, "seed");

    AstrologyController::EquipItemOnStar("beak", "seed");
    EXPECT_EQ(Bonus(StatsSource::MagicItem, PlayerStats::ATK), 9);
    AstrologyController::EquipItemOnStar("beak", "fern");
    // Moving the tag clears it on seed, and fern is not fighting, so no sky companion is left in
    // the fight.
    EXPECT_EQ(Bonus(StatsSource::MagicItem, PlayerStats::ATK), 0);
    EXPECT_EQ(SavedText("astrology-companion-tag"), "seed:;fern:sky");

    // The slot changes that follow find the bonus booked exactly while a sky companion fights.
    AstrologyController::EquipItemOnStar("beak", "seed");
    // The tag stays with seed while it is out; booking twice on its return would show as 18.
    Leave(0);
    EXPECT_EQ(Bonus(StatsSource::MagicItem, PlayerStats::ATK), 0);
    Join(0, "seed");
    EXPECT_EQ(Bonus(StatsSource::MagicItem, PlayerStats::ATK), 9);
}

}  // namespace
