/*
 * Checks collections of equippable items in two ways: their rules on a small table of three
 * entries, and what the player sees on the shipped screen. Ownership is set up by writing the
 * amount and level tables in MainModel, while the level of a collection itself lives in
 * CollectionModel::claimedCollections and rises through CollectionController::EnhanceCollection or
 * a tap on the row's enhance button. Screen tests put such state and a replaced config in place
 * before they open the popup, then let simulated time pass so that layout and scrolling settle
 * before anything is measured.
 */
#include <fmt/format.h>

#include "engine/ui/scroll_view.h"
#include "engine/ui/widgets.h"
#include "equipment/items/skill.h"
#include "relics/collections/collection_model.h"
#include "support/hud_fixture.h"
#include "support/line_up_fixture.h"

namespace {

using enum PlayerStats;

// Runs on a table with one skill set, one companion set and one set without members. Only the
// first states a maxLevel and only the second is a main-stat bonus.
class CollectionsTest : public LineUpFixture {
protected:
    void Configure() override {
        LineUpFixture::Configure();
        CollectionModel::Init(Table<CollectionConfig>(R"({"collections": [
            {"collectionType": "Collection0", "localeKey": "A", "localStatsValueKey": "B",
             "equippableItems": ["bolt", "gale"], "impactStats": "SkillDamage", "valuePerLevel": 5, "maxLevel": 3},
            {"collectionType": "Collection1", "localeKey": "A", "localStatsValueKey": "B",
             "equippableItems": ["seed", "owl"], "impactStats": "ATK", "valuePerLevel": 7, "isBonusMainStats": true},
            {"collectionType": "Collection2", "localeKey": "A", "localStatsValueKey": "B",
             "equippableItems": [], "impactStats": "HP", "valuePerLevel": 1}]})"));
    }

    // Looks the collection up on each call, so no reference is kept across a Restart.
    static const Collection& Skills() { return *CollectionModel::config->GetCollection(CollectionType::Collection0); }
    // Writes both tables, since owning an item and its level are stored apart. The amount is set
    // to 1 and not added to, so a second call for the same item changes only its level.
    static void Own(const char* itemID, int level) {
        MainModel::collectedEquippableAmount.Edit([&](auto& amounts) { amounts[itemID] = 1; });
        MainModel::collectedEquippableLevel.Edit([&](auto& levels) { levels[itemID] = level; });
    }
};

TEST_F(CollectionsTest, EveryTypeStartsAtLevelZeroAndTheKindsFollowTheFirstMember) {
    // The table configures three collections, yet each collection type has an entry at level zero.
    EXPECT_EQ(CollectionModel::claimedCollections().size(), 26u);
    EXPECT_EQ(CollectionModel::GetCollectionLevel(Skills()), 0);
    const CollectionConfig& config = *CollectionModel::config;
    // The first member decides the kind: "bolt" makes a skill collection and "seed" a companion
    // one. The empty set has no first member and so counts as neither, nor as gear.
    EXPECT_EQ(config.GetSkillCollections().size(), 1u);
    EXPECT_EQ(config.GetCompanionCollections().size(), 1u);
    EXPECT_TRUE(config.GetGearCollections().empty());
    // A collection without members is never enhanceable and no tab shows it.
    EXPECT_EQ(config.GetCollection(CollectionType::Collection2), nullptr);
}

TEST_F(CollectionsTest, ASetIsEnhanceableWhileEveryMemberIsOwnedAtItsLevel) {
    EXPECT_FALSE(Skills().CanEnhnace());
    Own("bolt", 0);
    EXPECT_FALSE(Skills().CanEnhnace());
    Own("gale", 0);
    EXPECT_TRUE(Skills().CanEnhnace());
    EXPECT_TRUE(CollectionModel::config->HasSkillCollectionEnhnaceable());

    // The collection moves from level 0 to 1, so members at level 0 no longer suffice. It opens
    // again once both "bolt" and "gale" have reached level 1.
    CollectionController::EnhanceCollection(CollectionType::Collection0);
    EXPECT_FALSE(Skills().CanEnhnace());
    Own("bolt", 1);
    Own("gale", 1);
    EXPECT_TRUE(Skills().CanEnhnace());
}

TEST_F(CollectionsTest, EachEnhancementRaisesTheLevelWhileTheShownValueStopsBelowTheTop) {
    // One call more than maxLevel, and with no member owned: the level still counts every call.
    for (int i = 0; i < 4; ++i) CollectionController::EnhanceCollection(CollectionType::Collection0);
    EXPECT_EQ(CollectionModel::GetCollectionLevel(Skills()), 4);
    // With maxLevel 3 the value stops at level 2, one below the top, so level 4 reads 2 x 5 = 10
    // while level 1 reads 1 x 5 = 5.
    EXPECT_FLOAT_EQ(Skills().GetValue(4), 10);
    EXPECT_FLOAT_EQ(Skills().GetValue(1), 5);
}

TEST_F(CollectionsTest, TheLevelsOutliveARestart) {
    CollectionController::EnhanceCollection(CollectionType::Collection0);
    // The level must come back from what was saved, as nothing enhances the collection again after
    // this.
    Restart();
    EXPECT_EQ(CollectionModel::GetCollectionLevel(Skills()), 1);
}

// The shipped screen: each member's "Lv.x/y" sits on the collection's card, plain brown and no smaller than the
// game's smallest text.
class CollectionScreenTest : public HudFixture {};

TEST_F(CollectionScreenTest, MemberLevelsReadOnTheirCard) {
    MainModel::collectedEquippableAmount.Edit([](auto& amounts) { amounts["weapon-01"] = 1; });
    MainModel::collectedEquippableLevel.Edit([](auto& levels) { levels["weapon-01"] = 12; });
    Open(R"(<include layout="screen/modals"/>)");
    GameController::OpenSecondZonePopup(SecondZonePopupType::Collection, false);
    Headless::Run(0.6);
    int members = 0;
    for (Label* level : At("page-gear").GetAllInChildren<Label>()) {
        // Other labels may share the name "level", so the parent's name is checked as well.
        if (level->node().name() != "level" || level->node().parent()->name() != "member") continue;
        ++members;
        EXPECT_GE(level->block().fontSize(), 28) << level->plainText();
        EXPECT_EQ(level->color(), Color::FromHex(0x4a2c2a)) << level->plainText();
    }
    // Without this count the test would pass when no label matched and the loop checked nothing.
    EXPECT_GT(members, 0);
}

// Each enhancement from the row books the bonus once more: a percentage under the collections' source, or a flat
// main-stat bonus; the row then reads the booked total and, while it can go on, the next step in green.
TEST_F(CollectionScreenTest, EachEnhancementFromItsRowBooksItsBonusOnce) {
    // One owned member at level 5 keeps the collection enhanceable through both taps, which need
    // member levels of 0 and 1.
    MainModel::collectedEquippableAmount.Edit([](auto& amounts) { amounts["weapon-01"] = 1; });
    MainModel::collectedEquippableLevel.Edit([](auto& levels) { levels["weapon-01"] = 5; });
    Open(R"(<include layout="screen/modals"/>)");
    for (const bool mainStat : {false, true}) {
        // The doubled braces are fmt's escape for single ones. The bool prints as true or false,
        // which is also how JSON writes it.
        CollectionModel::Init(Table<CollectionConfig>(fmt::format(
            R"({{"collections": [{{"collectionType": "Collection0", "localeKey": "COLLECTION_REED",
                "localStatsValueKey": "COLLECTION_STAT_ATK", "equippableItems": ["weapon-01"], "impactStats": "ATK",
                "valuePerLevel": 5, "isBonusMainStats": {}}}]}})",
            mainStat)));
        // The first round leaves the level at 2, so it is set back for the second to start from 0
        // as well.
        CollectionModel::claimedCollections.Edit([](auto& levels) { levels[CollectionType::Collection0] = 0; });
        // Both totals are taken before the taps and subtracted afterwards, so a bonus booked
        // earlier, such as by the first round, does not count.
        const double percent = Bonus(StatsSource::Collection, PlayerStats::ATK);
        const double flat = MainModel::bonusMainStats().Get(PlayerStats::ATK);
        GameController::OpenSecondZonePopup(SecondZonePopupType::Collection, false);
        Headless::Run(0.6);
        for (int i = 0; i < 2; ++i) {
            Tap("page-gear/collection-row/enhance");
            Headless::Run(0.3);
        }
        // Two taps at 5 per level make 10, which must land in exactly one of the two totals; the
        // other must not move at all.
        EXPECT_DOUBLE_EQ(Bonus(StatsSource::Collection, PlayerStats::ATK) - percent, mainStat ? 0 : 10);
        EXPECT_DOUBLE_EQ(MainModel::bonusMainStats().Get(PlayerStats::ATK) - flat, mainStat ? 10 : 0);
        const std::string stats = At("page-gear/collection-row/stats").Get<Label>()->text();
        EXPECT_NE(stats.find(mainStat ? "+10" : "+10%"), std::string::npos) << stats;
        // The green part is the gain of one more level, 5, and not the total that level would
        // reach.
        EXPECT_NE(stats.find(mainStat ? "<color=#78C121>+5" : "<color=#78C121>+5%"), std::string::npos) << stats;
        GameController::CloseSecondZonePopup(SecondZonePopupType::Collection, false);
        Headless::Run(0.6);
    }
}

// A second enhancement while the row still flashes from the first starts the flash again from full white, and it
// fades from there without the first fade's end blanking it halfway.
TEST_F(CollectionScreenTest, ASecondEnhancementRestartsTheRowsFlash) {
    // All four items are owned at level 5, so the row can still be enhanced after the first tap
    // and the second tap counts too.
    MainModel::collectedEquippableAmount.Edit([](auto& amounts) {
        for (const char* item : {"weapon-01", "weapon-02", "weapon-03", "weapon-04"}) amounts[item] = 1;
    });
    MainModel::collectedEquippableLevel.Edit([](auto& levels) {
        for (const char* item : {"weapon-01", "weapon-02", "weapon-03", "weapon-04"}) levels[item] = 5;
    });
    Open(R"(<include layout="screen/modals"/>)");
    GameController::OpenSecondZonePopup(SecondZonePopupType::Collection, false);
    // Lets the popup open and the list come to rest, so that the row stands still for the taps.
    Headless::Run(1.5);
    const Image& flash = *At("page-gear/collection-row/flash").Get<Image>();
    Tap("page-gear/collection-row/enhance");
    // Short enough that the first fade is still running when the second tap comes.
    Headless::Run(0.15);
    Tap("page-gear/collection-row/enhance");
    float last = flash.color().a;
    // Read straight after the second tap: a flash that merely carried on from the first would have
    // faded further than this.
    EXPECT_GT(last, 0.8f);
    // Twenty frames are a third of a second. The alpha may only fall, and through the first eight
    // frames, about 0.13 seconds, it must stay above zero, which is where the first fade's end
    // would show if it still ran. By the last frame it has reached zero.
    for (int frames = 0; frames < 20; ++frames) {
        Headless::Run(1.0 / 60);
        EXPECT_LE(flash.color().a, last) << frames;
        if (frames < 8) EXPECT_GT(flash.color().a, 0) << frames;
        last = flash.color().a;
    }
    EXPECT_FLOAT_EQ(last, 0);
}

// The frame and the icon of a member keep their own size.
TEST_F(CollectionScreenTest, AMembersFrameAndIconKeepTheirOwnSize) {
    Open(R"(<include layout="screen/modals"/>)");
    GameController::OpenSecondZonePopup(SecondZonePopupType::Collection, false);
    Headless::Run(0.6);
    for (const char* part : {"page-gear/member/frame", "page-gear/member/icon"}) {
        const Image& image = *At(part).Get<Image>();
        // Compared with the picture's native size and not a fixed number, so the check holds for
        // other art but fails if the layout stretches it.
        EXPECT_EQ(image.node().size(), image.nativeSize()) << part;
    }
}

// Opening a tab brings its first enhanceable collection's middle to 600 below the top of the view.
TEST_F(CollectionScreenTest, ATabScrollsToItsFirstEnhanceableCollection) {
    // Only amounts are written here. With no level saved, these items still make their collection
    // enhanceable from level zero.
    for (const char* item : {"armor-05", "armor-06", "armor-07", "armor-08"}) {
        MainModel::collectedEquippableAmount.Edit([&](auto& amounts) { amounts[item] = 1; });
    }
    Open(R"(<include layout="screen/modals"/>)");
    GameController::OpenSecondZonePopup(SecondZonePopupType::Collection, false);
    // Long enough for the scroll that opening starts to finish, as the position is measured only
    // once.
    Headless::Run(1.5);
    const ScrollView& list = *At("page-gear/list").Get<ScrollView>();
    const Node& content = list.content();
    const Node* row = nullptr;
    for (const auto& child : content.children()) {
        // An active enhance button marks a row as enhanceable, and the test on row keeps the first
        // such one from the top.
        const Node* enhance = child->FindDescendant("enhance");
        if (enhance && enhance->active() && !row) row = child.get();
    }
    ASSERT_NE(row, nullptr);
    // World y grows upwards, so distances down the list are taken from the content's top edge. The
    // second one is how far that top has moved above the top of the view. With a row's middle at
    // 1500, the content must have moved 900, which puts the middle 600 below the view's top.
    const float middle = content.worldRect().max.y - row->worldRect().center().y;
    const float scrolled = content.worldRect().max.y - list.viewport().worldRect().max.y;
    // Makes sure that the list has to move by more than 400; a row near the top would leave little
    // or no scrolling to check.
    EXPECT_GT(middle, 1000);
    EXPECT_NEAR(scrolled, middle - 600, 1);
}

// The view is 1270 tall, so the target held at the content's height less 1270 is the list's very end: the last
// rows scroll there and stop, with no run past the end and no spring back.
TEST_F(CollectionScreenTest, TheLastRowsScrollToTheListsEndAndStop) {
    for (const char* item : {"armor-09", "armor-10", "armor-11", "armor-12"}) {
        MainModel::collectedEquippableAmount.Edit([&](auto& amounts) { amounts[item] = 1; });
    }
    Open(R"(<include layout="screen/modals"/>)");
    GameController::OpenSecondZonePopup(SecondZonePopupType::Collection, false);
    // A single frame lays the list out so that its sizes can be read while the scroll has barely
    // begun.
    Headless::Run(1.0 / 60);
    const ScrollView& list = *At("page-gear/list").Get<ScrollView>();
    const Node& content = list.content();
    ASSERT_NEAR(list.viewport().size().y, 1270, 0.5f);
    // The farthest the content can move with the view still filled: content 3000 tall would give
    // 3000 - 1270 = 1730.
    const float end = content.size().y - list.viewport().size().y;
    ASSERT_GT(end, 0);
    float farthest = 0;
    // Samples 90 frames, a second and a half, and keeps the largest offset. A run past the end
    // that sprang back would be missed by looking at the final position alone.
    for (int frames = 0; frames < 90; ++frames) {
        Headless::Run(1.0 / 60);
        farthest = std::max(farthest, content.worldRect().max.y - list.viewport().worldRect().max.y);
    }
    EXPECT_NEAR(farthest, end, 1);
    // Looks once more after the list has had time to rest, so that a late drift away from the end
    // is caught too.
    Headless::Run(2);
    EXPECT_NEAR(content.worldRect().max.y - list.viewport().worldRect().max.y, end, 1);
}

// A level saved at the largest number shows as that number, not wrapped below zero.
TEST_F(CollectionScreenTest, ALevelAtTheLargestNumberReadsWhole) {
    MainModel::collectedEquippableAmount.Edit([](auto& amounts) { amounts["weapon-01"] = 1; });
    MainModel::collectedEquippableLevel.Edit([](auto& levels) { levels["weapon-01"] = INT32_MAX; });
    Open(R"(<include layout="screen/modals"/>)");
    GameController::OpenSecondZonePopup(SecondZonePopupType::Collection, false);
    Headless::Run(0.6);
    std::string texts;
    // All labels are joined so that the test need not know which one holds the level; the space
    // keeps the digits of neighbours apart.
    for (Label* level : At("page-gear").GetAllInChildren<Label>()) texts += level->plainText() + " ";
    EXPECT_NE(texts.find("Lv.2147483647/"), std::string::npos) << texts;
    // A 32-bit value that wrapped would start with a minus sign, which this search catches on
    // every label of the page.
    EXPECT_EQ(texts.find("Lv.-"), std::string::npos) << texts;
}

// The stat value is the number itself, whatever its size or its decimals.
TEST_F(CollectionScreenTest, AStatValueReadsAsItsNumber) {
    struct Case {
        // Kept as text so that the decimals go into the JSON as written, without passing through a
        // float and its formatting.
        const char* valuePerLevel;
        int level;
        const char* reads;
    };
    Open(R"(<include layout="screen/modals"/>)");
    // The cases cover a product that comes out whole, 100 x 14.85 = 1485, which must show no
    // decimals, and values with two and three decimals that must not be rounded.
    for (const Case& each :
         {Case{"14.85", 100, "+1485%"}, Case{"105.75", 1, "+105.75%"}, Case{"0.375", 1, "+0.375%"}}) {
        // A maxLevel of 200 leaves level 100 below the point where the shown value stops rising; a
        // small one would cap the first case.
        CollectionModel::Init(Table<CollectionConfig>(fmt::format(
            R"({{"collections": [{{"collectionType": "Collection0", "localeKey": "COLLECTION_REED",
                "localStatsValueKey": "COLLECTION_STAT_ATK", "equippableItems": ["weapon-01"], "impactStats": "ATK",
                "valuePerLevel": {}, "maxLevel": 200}}]}})",
            each.valuePerLevel)));
        // Written directly instead of enhancing a hundred times, and before the popup opens so
        // that the row shows this level.
        CollectionModel::claimedCollections.Edit(
            [&](auto& levels) { levels[CollectionType::Collection0] = each.level; });
        GameController::OpenSecondZonePopup(SecondZonePopupType::Collection, false);
        Headless::Run(0.6);
        std::string texts;
        for (Label* label : At("page-gear").GetAllInChildren<Label>()) texts += label->plainText() + " ";
        EXPECT_NE(texts.find(each.reads), std::string::npos) << texts;
        // Closed again so that the next case opens the screen anew with its own config and level.
        GameController::CloseSecondZonePopup(SecondZonePopupType::Collection, false);
        Headless::Run(0.6);
    }
}

}  // namespace
