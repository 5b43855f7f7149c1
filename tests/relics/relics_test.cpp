/*
 * Tests finding, wearing and upgrading relics, first against a small table, then on the hero
 * popup's relic tab. The rule tests send commands through RelicController and read the outcome
 * from RelicModel, from the bonuses booked under the relic source and from the saved texts. Their
 * expected numbers follow from the rows of RELICS, so a change there moves them. The screen tests
 * go through the layouts instead, where the tab's slots answer a find by putting the relic on.
 */
#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/ui/image.h"
#include "quests/main/quest_model.h"
#include "relics/relics/relic_bridge.h"
#include "relics/relics/relic_controller.h"
#include "relics/relics/relic_model.h"
#include "support/hud_fixture.h"
#include "support/line_up_fixture.h"

namespace {

using enum PlayerStats;

// LEVELS is replaced by one set of rows, so the seven relics share the same levels. Level 3 leaves
// out ownedHp and y, which then count as 0. The owned values count for a relic once it is found, x
// and y feed its worn effects.
const std::string RELICS = ReplaceAll(
    R"({
    "relicGroups": [{"relicGroupId": "potion", "relicGroups": ["tonic", "nettle"]},
                    {"relicGroupId": "gem", "relicGroups": ["torc", "acorns", "almanac", "opal", "otter"]}],
    "relicUnlockCost": [{"level": 0, "relic": 10}, {"level": 1, "relic": 20}],
    "relicPromoteCost": [{"level": 2, "resourceId": "Tear", "value": 5}],
    "relicDatas": [
        {"relicId": "tonic", "relicBonusId": "hero", LEVELS, "impactPlayers": [{"stat": "BossDamage"}, {"stat": "HP"}]},
        {"relicId": "nettle", "relicBonusId": "enemy", LEVELS, "impactEnemys": [{"impactEnemyType": "DecreaseATK"}]},
        {"relicId": "torc", "relicBonusId": "flock", LEVELS,
         "usageCompanions": [{"companionTypes": ["plant"], "requirementValue": 2}],
         "impactCompanions": [{"impactCompanionType": "IncreaseASPDByXPercent"}]},
        {"relicId": "acorns", "relicBonusId": "chorus", LEVELS,
         "usageCompanions": [{"companionTypes": ["plant", "sky"], "requirementValue": 1}],
         "impactSkills": [{"impactSkillType": "CastOnceSkill", "skillId": "bolt"}]},
        {"relicId": "almanac", "relicBonusId": "skill", LEVELS,
         "impactSkills": [{"impactSkillType": "CastRandomSkillByType"}, {"impactSkillType": "ResetCoolDown"},
                          {"impactSkillType": "CastOnceSkill", "skillId": "bolt"}]},
        {"relicId": "opal", "relicBonusId": "skill", LEVELS,
         "impactSkills": [{"impactSkillType": "ChangeDamageSkill", "skillId": "bolt", "changeSkillId": "gale"},
                          {"impactSkillType": "IncreaseDamage", "skillId": "bolt"}]},
        {"relicId": "otter", "relicBonusId": "pets", LEVELS,
         "impactCompanions": [{"impactCompanionType": "IncreaseASPDWithTypeByX", "companionTypes": ["plant", "sky"]}]}],
    "relicBonus": [
        {"relicBonusId": "hero", "targetImpact": "Player"}, {"relicBonusId": "enemy", "targetImpact": "Enemy"},
        {"relicBonusId": "skill", "targetImpact": "Skill"}, {"relicBonusId": "pets", "targetImpact": "Companion"},
        {"relicBonusId": "flock", "targetImpact": "Companion", "isUsageTarget": true},
        {"relicBonusId": "chorus", "targetImpact": "Skill", "isUsageTarget": true}]})",
    "LEVELS", R"("statsContainer": {"relicStats": [{"level": 1, "ownedAtk": 1, "ownedHp": 2, "x": 10, "y": 100},
        {"level": 2, "ownedAtk": 3, "ownedHp": 5, "x": 15, "y": 200}, {"level": 3, "ownedAtk": 6, "x": 25}]})");

class RelicsTest : public LineUpFixture {
protected:
    // The base sets up its own tables first; the relic table then goes in through the bridge, so
    // the tests here run on RELICS.
    void Configure() override {
        LineUpFixture::Configure();
        RelicBridge::Init(Table<RelicConfig>(RELICS));
    }

    static double Booked(PlayerStats stat) { return Bonus(StatsSource::Relic, stat); }
    // A find, and what the relic tab's slot does as it hears one: the first relic of a group is put on.
    static void Find(const std::string& relic, double price = 0) {
        RelicController::UpdateFindRelic(relic, price);
        // The relic has to belong to a group, as an unknown id gives a null group here.
        const std::string& group = RelicModel::config->GetRelicGroup(relic)->relicGroupId;
        // True only while the group wears nothing, so a second find in a group leaves the first
        // relic on.
        if (RelicModel::IsEquipableOutfit(group, relic)) RelicController::UpdateOutfitRelic(group, relic);
    }
    // Needs no find before it: the battle table test wears relics that it never found.
    static void Wear(const char* relic) { RelicController::UpdateOutfitRelic("", relic); }
    // The price is 0, so a test needs no forks in stock to upgrade.
    static void Upgrade(const char* relic) { RelicController::UpgradeItemRelic(relic, ResourceType::Fork, 0); }
};

TEST_F(RelicsTest, AreFoundGroupByGroupAtARisingPriceAndTheFirstOfAGroupIsWorn) {
    Give(ResourceType::Fork, 200);
    for (int i = 0; i < 7; ++i) {
        const std::string relic = RelicModel::GetRandomRelic();
        // Which relic comes is random, but the two of the first group come before the five of the
        // second, so only the group can be checked: finds 0 and 1 are potions, 2 to 6 gems.
        EXPECT_EQ(RelicModel::config->GetRelicGroup(relic)->relicGroupId, i < 2 ? "potion" : "gem");
        // The price is read before the find takes place, so it is the one for the number of relics
        // found so far.
        Find(relic, RelicModel::GetAmountFindRelic());
        EXPECT_EQ(RelicModel::IsWorn(relic), i == 0 || i == 2);
    }
    EXPECT_EQ(RelicModel::GetRandomRelic(), "");
    // The first find costs the 10 of row 0. The other six cost 20 each, as the last row goes on
    // holding: 200 - 10 - 120 = 70.
    EXPECT_EQ(Held(ResourceType::Fork), 200 - 10 - 6 * 20);
    // Seven relics at level 1, each with an ownedAtk of 1, whether worn or not.
    EXPECT_EQ(Booked(ATK), 7);
}

// With no relic tab built, nothing hears the find to put the relic on.
TEST_F(RelicsTest, TheFindCommandLeavesWearingToTheTab) {
    RelicController::UpdateFindRelic("tonic", 0);
    EXPECT_TRUE(RelicModel::IsFound("tonic"));
    EXPECT_TRUE(RelicModel::IsEquipableOutfit("potion", "tonic"));
}

TEST_F(RelicsTest, UpgradesMoveOwnedAndWornEffectsAndSurviveAQuitMidHold) {
    Find("tonic");
    Find("nettle");
    Upgrade("tonic");
    // The restart comes straight after the upgrade, so the level and its bonuses must already be
    // saved by then.
    Restart();
    EXPECT_EQ(RelicModel::GetUpgradeLevel("tonic"), 2);
    // The first impact of a relic takes x and the second y: at level 2 tonic gives 15 to
    // BossDamage and 200 to HP.
    EXPECT_EQ(Booked(BossDamage), 15);
    // Tonic owned at level 2 gives 5, nettle owned at level 1 gives 2, and the worn tonic adds its
    // y of 200.
    EXPECT_EQ(Booked(HP), 5 + 2 + 200);

    // The promotion table has a row for level 2, the level tonic has just reached. The promotion
    // stays due until it is paid, here with a price of 0.
    EXPECT_TRUE(RelicModel::HasPromotion("tonic").due);
    RelicController::PromoteItemRelic("tonic", ResourceType::Tear, 0);
    EXPECT_FALSE(RelicModel::HasPromotion("tonic").due);

    Upgrade("tonic");
    // The rows end at level 3, so the second upgrade has nowhere to go and the saved level stays
    // at 3.
    Upgrade("tonic");
    // Both are potions, so nettle takes the place of tonic and the worn effects of tonic go.
    Wear("nettle");
    EXPECT_EQ(SavedText("upgrade-relic"), "tonic:3");
    EXPECT_EQ(Booked(BossDamage), 0);
    // Only the owned part of nettle is left: tonic has no ownedHp at level 3, and its y left with
    // it.
    EXPECT_EQ(Booked(HP), 2);
    // The x of nettle at level 1, booked with a minus because the effect lowers the enemy's
    // attack.
    EXPECT_EQ(Booked(DecreaseEnemyDamage), -10);
}

// The torc gives its x only while two plant companions stand in the line-up. Each change of
// line-up, skill or relic may work the bonus out again, and it must replace the booked one, not
// add to it.
TEST_F(RelicsTest, ConditionalCompanionSpeedNeverDrifts) {
    Find("torc");
    Join(0, "seed");
    // One plant is short of the two required.
    EXPECT_EQ(Booked(CompanionASPD), 0);
    Join(1, "fern");
    Join(2, "owl");
    GameController::EquipSkill("bolt", 0, true);
    Leave(2);
    Find("tonic");
    // Still the single x of level 1 after a join, a skill, a leave and a find in the other group.
    EXPECT_EQ(Booked(CompanionASPD), 10);

    Upgrade("torc");
    Restart();
    // The owl takes the place of the fern and leaves one plant, so the condition fails. With the
    // fern back the bonus is the 15 of level 2, not 10 + 15.
    Join(1, "owl");
    EXPECT_EQ(Booked(CompanionASPD), 0);
    Join(1, "fern");
    EXPECT_EQ(Booked(CompanionASPD), 15);
    // Opal is in the same group, so it pushes the torc off although the two plants still stand.
    Wear("opal");
    EXPECT_EQ(Booked(CompanionASPD), 0);
}

// A worn relic writes its battle effects into saved texts, one per kind of effect. A relic of the
// same group must clear what the one before it wrote, and a relic of another group must leave it
// alone.
TEST_F(RelicsTest, BattleTablesFollowTheWornRelic) {
    MainModel::CollectEquippableItem("hail", 1);
    MainModel::CollectEquippableItem("bolt", 1);
    Wear("almanac");
    // The relic, the skill picked and the x of level 1.
    EXPECT_EQ(SavedText("battle-cast-skill-relic"), "almanac:hail#10");
    EXPECT_EQ(SavedText("every-battle-relic"), "almanac:bolt");
    EXPECT_TRUE(RelicModel::isResetCoolDownSkill());

    Wear("acorns");
    // Tonic and nettle are potions: wearing them leaves the entry of acorns, a gem, in place.
    Wear("tonic");
    Wear("nettle");
    // The relic, the companion types that set it off, the skill cast and the x of level 1.
    EXPECT_EQ(SavedText("bonus-companion-attack-relic"), "acorns:plant,sky#bolt#10");
    EXPECT_EQ(SavedText("battle-cast-skill-relic"), "");
    // Empty here is the bare separator, not an empty text as in the table above it.
    EXPECT_EQ(SavedText("every-battle-relic"), ":");
    EXPECT_FALSE(RelicModel::isResetCoolDownSkill());

    Wear("opal");
    EXPECT_EQ(SavedText("bonus-companion-attack-relic"), "");
    EXPECT_EQ(SavedText("bonus-skill-relic"), "opal:bolt,8,70,0");

    Wear("otter");
    // The x of 10 is a percentage and is read back as a fraction, 10 / 100.
    EXPECT_FLOAT_EQ(RelicModel::GetBonusCompanion({"plant", "sky"}), 0.1f);
    // Otter replaced opal, so the skill change that opal gave to bolt must be gone.
    EXPECT_EQ(RelicModel::GetBonusSkill("bolt", RelicImpactSkillType::ChangeDamageSkill).first, 0);
}

// The save holds a relic that the table lacks, a level past the last row and a bonus that no relic
// gives. The rebuild has to drop or clamp each of them.
TEST_F(RelicsTest, ANewVersionRebuildsFromWhatTheTablesStillHave) {
    SetSavedText("collection-relic", "tonic,lost");
    SetSavedText("upgrade-relic", "tonic:9");
    SetSavedText("outfit-relic", "potion:tonic;gem:lost");
    SetSavedText("bonus-skill-relic", "lost:bolt,4,50,0");
    GameController::UpdateBonusStats(StatsSource::Relic, GoldBonus, 99);

    RelicModel::Modify();
    // The saved level 9 counts as the last one, 3, which gives an ownedAtk of 6 and an x of 25.
    // The lost relic adds nothing.
    EXPECT_EQ(Booked(ATK), 6);
    EXPECT_EQ(Booked(BossDamage), 25);
    EXPECT_EQ(MainModel::totalStats[GoldBonus], 1);
    EXPECT_TRUE(RelicModel::bonusSkills().empty());
    // The lost relic no longer holds the gem slot, so a gem can be put on again.
    EXPECT_TRUE(RelicModel::IsEquipableOutfit("gem", "opal"));

    // The rebuild runs once: a second call leaves the bonuses as booked, so this 99 stays where
    // the first one was thrown out.
    GameController::UpdateBonusStats(StatsSource::Relic, GoldBonus, 99);
    RelicModel::Modify();
    EXPECT_EQ(Booked(GoldBonus), 99);
}

TEST_F(RelicsTest, BrokenTablesAreRefusedWithThePlace) {
    // Each case is the text to replace, its replacement and a word the refusal must contain. They
    // are a relic in no group, a bonus id without an entry, level rows that jump from 2 to 4, and
    // an empty price list. Places count from 0, so relicDatas[1] is nettle. The first text must
    // match RELICS exactly, or the table stays whole.
    const std::array<const char*, 3> cases[] = {
        {R"(["tonic", "nettle"])", R"(["tonic"])", "nettle"},
        {R"("relicBonusId": "enemy", "statsContainer")", R"("relicBonusId": "foe", "statsContainer")", "relicDatas[1]"},
        {R"("level": 3)", R"("level": 4)", "relicStats"},
        {R"([{"level": 0, "relic": 10}, {"level": 1, "relic": 20}])", "[]", "relicUnlockCost"},
    };
    for (const auto& [from, to, place] : cases) {
        EXPECT_NE(Refusal<RelicConfig>(ReplaceAll(RELICS, from, to)).find(place), std::string::npos) << to;
    }
}

TEST_F(RelicsTest, AGroupOrBonusWithoutATextShowsItsWrittenOne) {
    // A table of its own, so the one that RelicModel holds stays untouched.
    const RelicConfig config = Table<RelicConfig>(ReplaceAll(
        ReplaceAll(RELICS, R"("relicGroupId": "potion",)", R"("relicGroupId": "potion", "relicGroupName": "Potions",)"),
        R"({"relicBonusId": "hero", "targetImpact": "Player"})",
        R"({"relicBonusId": "hero", "relicKeyLanguage": "NO_SUCH_TEXT", "targetImpact": "Player", "description": "+{0}%"})"));
    EXPECT_EQ(config.relicGroups[0].LocalizedNameString(), "Potions");
    EXPECT_EQ(config.relicGroups[1].LocalizedNameString(), "");
    // The description comes back with its placeholder still unfilled.
    EXPECT_EQ(config.GetRelicBonus("hero")->LocalizedDescriptionString(), "+{0}%");
}

// What the tables lack reads as nothing: a level past the last row, an id no relic has, a text with no key, a target
// that no title names.
TEST_F(RelicsTest, TheCatalogueAnswersWhatItLacksWithNothing) {
    const RelicConfig& config = *RelicModel::config;
    const RelicData& tonic = *config.GetRelicData("tonic");
    EXPECT_EQ(tonic.GetMaxUpgradeLevel(), 3);
    EXPECT_EQ(config.GetMaxLevelUpgradeRelic("tonic"), 3);
    EXPECT_EQ(tonic.GetEnhanceCost(4), 0);
    const RelicTextAsset past = tonic.GetRelicStatByLevel(4);
    for (const double value : {past.enhanceCost, past.ownedAtk, past.ownedHp, past.x, past.y}) EXPECT_EQ(value, 0);

    EXPECT_EQ(config.GetRelicData("moss"), nullptr);
    EXPECT_EQ(config.GetRelicGroup("moss"), nullptr);
    EXPECT_EQ(config.GetAllRelicStats("moss"), nullptr);
    EXPECT_EQ(config.GetMaxLevelUpgradeRelic("moss"), 0);
    // The table has no titles, so the caller's own wording comes back.
    EXPECT_EQ(config.GetTitleLanguage(KeyTitleRelic::FindRelic, "Find Relic"), "Find Relic");

    RelicBonus bonus;
    for (const auto& [target, id] : {std::pair{TargetImpactRelicType::Player, "bolt"},
                                     {TargetImpactRelicType::Enemy, "bolt"},
                                     {TargetImpactRelicType::Skill, ""}}) {
        // Both sides get the same target and id, so one pass covers the usage title and the impact
        // title.
        bonus.usageTarget = bonus.targetImpact = target;
        bonus.usageTargetId = bonus.targetImpactId = id;
        EXPECT_EQ(bonus.GetTitleUsageTarget(), "") << id;
        EXPECT_EQ(bonus.GetTitleImpactTarget(), "") << id;
    }
}

}  // namespace

namespace {

// The shipped hero popup with its relic tab open, and the moments over it.
class RelicScreensTest : public HudFixture {
protected:
    // Progress and forks are set before the popup opens, so it is built on them. The runs between
    // the steps let each screen settle before the next tap.
    void SetUp() override {
        HudFixture::SetUp();
        QuestModel::SetQuestCompleted(70);
        MainModel::highestStage.Set(180);
        GameController::UpdateResource(ResourceType::Fork, 2000);
        Open(R"(<include layout="equipment/hero-popup" size="1080 1630" anchor="center"/>
            <include layout="screen/modals"/>)");
        GameController::OpenPopup(PopupType::CharacterEquipment);
        Headless::Run(0.6);
        Tap("toggle-relics");
        Headless::Run(0.5);
    }

    static void ExpectOwnSize(std::string_view path) {
        SCOPED_TRACE(path);
        const Image& icon = *At(path).Get<Image>();
        // A picture that failed to load could have a size of 0 and match an empty node, so the
        // size must be real first.
        ASSERT_GT(icon.nativeSize().x, 0);
        EXPECT_EQ(icon.node().size(), icon.nativeSize());
    }
};

// Every relic picture, on the found moment, the slot, the group's stage and strip and the collection, stands at its
// own size.
TEST_F(RelicScreensTest, RelicPicturesStandAtTheirOwnSize) {
    Tap("relics/find");
    Headless::Run(1);
    ExpectOwnSize("relic-found/panel/icon");
    // The found moment lies over the tab and has to be closed before the slot is tapped.
    Tap("relic-found/ok");
    Headless::Run(0.6);
    ExpectOwnSize("slot-potion/unlocked/relic");
    Tap("slot-potion");
    Headless::Run(0.6);
    ExpectOwnSize("panel-relic/stage/big-icon");
    ExpectOwnSize("panel-relic/relic-0/icon");

    GameController::OpenSecondZonePopup(SecondZonePopupType::CollectionDetailRelic, false);
    Headless::Run(0.6);
    ExpectOwnSize("relic-collection/list/content/group-sample/icon");
    ExpectOwnSize("relic-collection/list/content/relic-sample/icon-frame/icon");
}

// The find command only finds: the group's slot on the tab puts the first relic of its group on, and only that one.
TEST_F(RelicScreensTest, TheSlotPutsOnTheFirstRelicFoundInItsGroup) {
    // Only names the next relic; the command on the next line does the finding.
    const std::string first = RelicModel::GetRandomRelic();
    RelicController::UpdateFindRelic(first, 0);
    Headless::Run(1);
    Tap("relic-found/ok");
    Headless::Run(0.6);
    const std::string group = RelicModel::config->GetRelicGroup(first)->relicGroupId;
    EXPECT_EQ(RelicModel::GetOutfitRelicId(group), first);
    EXPECT_TRUE(Shown("slot-" + group + "/unlocked/relic"));

    const std::string second = RelicModel::GetRandomRelic();
    // With a second relic from another group the last check would hold without proving anything.
    ASSERT_EQ(RelicModel::config->GetRelicGroup(second)->relicGroupId, group);
    RelicController::UpdateFindRelic(second, 0);
    Headless::Run(1);
    EXPECT_EQ(RelicModel::GetOutfitRelicId(group), first);
}

// The skills that a relic's effect names only show: a cell under the finger stays as it is, and the back key takes the
// panel away.
TEST_F(RelicScreensTest, TheNamedSkillsStayStillUnderTheFinger) {
    RelicController::UpdateFindRelic("storm-opal", 0);
    Headless::Run(1);
    Tap("relic-found/ok");
    RelicController::DetailGroupRelic("gem");
    Headless::Run(0.6);
    // Sends the message of a tapped link straight to the panel, so the test need not find the
    // link's place in the text.
    At("panel-relic").SendMessage("DescriptionLinkOnclick", std::string("target-impact"));
    Headless::Run(0.6);
    Node& cell = At("panel-info/box/container").child(0);
    // The horizontal part of the cell's x axis, which changes if a press scales or turns the cell.
    const float before = cell.transform().x.x;
    Press("panel-info/box/container/" + cell.name());
    Headless::Step();
    EXPECT_EQ(cell.transform().x.x, before);
    Release();
    // Takes away the top popup only: the info panel goes and the relic panel under it stays.
    UIStackManager::PeekPopup();
    Headless::Step();
    EXPECT_FALSE(Shown("panel-info"));
    EXPECT_TRUE(Shown("panel-relic"));
}

}  // namespace
