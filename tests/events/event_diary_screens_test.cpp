#include <fmt/format.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "battle/difficulty/difficulty_model.h"
#include "engine/animation/clip_player.h"
#include "engine/app/headless.h"
#include "engine/localization/localization.h"
#include "engine/render/draw_order.h"
#include "events/diary/event_diary_controller.h"
#include "events/diary/event_diary_model.h"
#include "events/diary/views/event_diary_quest_item_ui.h"
#include "support/hud_fixture.h"

namespace {

// The first day's table: a login, a stage, ATK, HP, gear summons and more; only the login is done at the first open.
constexpr const char* LOGIN = "fce5026b-ae24-c022-4dde-6c5f55f98be3";
constexpr const char* STAGE = "449198d9-c20c-9d0b-d3f8-5c8d32bad46f";
constexpr const char* SUMMON_GEAR = "fecea7b7-c526-dd90-43ae-14888635c8fc";
constexpr const char* VIDEO = "817f8535-3841-ed7a-cf0e-4335ecf0c91e";

class EventDiaryScreensTest : public HudFixture {
protected:
    void OpenDiary() {
        Open(R"(<include layout="screen/modals"/>)");
        GameController::OpenSecondZonePopup(SecondZonePopupType::EventSevenDayDiary, true);
        Headless::Run(1);
    }

    // The quests of the tab on show, top to bottom.
    static std::vector<std::string> Order() {
        std::vector<std::string> ids;
        const Node& rows = At("diary/panel/body/quests/rows");
        for (int index = 0; index < rows.childCount(); ++index) {
            ids.push_back(rows.child(index).Get<EventDiaryQuestItemUI>()->QuestID());
        }
        return ids;
    }
    static int Place(const std::string& id) {
        const std::vector<std::string> ids = Order();
        return static_cast<int>(std::ranges::find(ids, id) - ids.begin());
    }

    static void Claim(const std::string& id) {
        const Node& rows = At("diary/panel/body/quests/rows");
        for (int index = 0; index < rows.childCount(); ++index) {
            const Node& row = rows.child(index);
            if (row.Get<EventDiaryQuestItemUI>()->QuestID() != id) continue;
            Input::Handle({RawInput::Kind::Press, row.FindDescendant("claim")->worldRect().center()});
            Headless::Run(0.05);
            Release();
            Headless::Step();
            // The reveal covers the popup until it is tapped away.
            Headless::Run(1);
            Tap("reveal-bg");
            return;
        }
        FAIL() << "no row " << id;
    }
};

// Claimable rows stand first and a claimed row sinks below the rest as it is claimed. A report that completes a row
// refreshes it where it stands; the next sort puts it among the claimable ones.
TEST_F(EventDiaryScreensTest, AClaimSinksItsRowAtOnceAndAReportMovesARowUpWithTheNextSort) {
    OpenDiary();
    ASSERT_EQ(EventDiaryModel::currentTabDayIndex, 0);
    EXPECT_EQ(Order().front(), LOGIN);
    EXPECT_EQ(Place(STAGE), 1);

    Claim(LOGIN);
    EXPECT_EQ(EventDiaryModel::totalQuestCompleted(), 1);
    EXPECT_EQ(Order().back(), LOGIN);
    EXPECT_EQ(Place(STAGE), 0);
    const int summonPlace = Place(SUMMON_GEAR);

    EventDiaryController::UpdateProcessQuest(EventDiaryQuestPropertyType::SummonGear, 10);
    Headless::Step();
    EXPECT_EQ(Place(SUMMON_GEAR), summonPlace);
    EXPECT_TRUE(At("diary/panel/body/quests/rows").child(summonPlace).FindDescendant("noti")->activeInScene());

    // The next report sorts by what the rows showed: the gear row moves up, the video row waits where it is.
    const int videoPlace = Place(VIDEO);
    EventDiaryController::UpdateProcessQuest(EventDiaryQuestPropertyType::WatchAds, 1);
    Headless::Step();
    EXPECT_EQ(Place(SUMMON_GEAR), 0);
    EXPECT_EQ(Place(VIDEO), videoPlace);

    Claim(SUMMON_GEAR);
    Headless::Step();
    EXPECT_EQ(Place(VIDEO), 0);
    EXPECT_EQ(Order().back(), SUMMON_GEAR);
    EXPECT_EQ(Order()[Order().size() - 2], LOGIN);
    EXPECT_EQ(EventDiaryModel::totalQuestCompleted(), 2);
}

// A quest is of one size, a long one wrapping rather than shrinking, and the stage quest names its difficulty in
// that difficulty's own colour.
TEST_F(EventDiaryScreensTest, EveryRowsQuestReadsAtOneSizeInEitherLanguage) {
    OpenDiary();
    for (const char* locale : {"es", "en"}) {
        Localization::SetLocale(Localization::IndexOf(locale));
        EventDiaryController::UpdateQuestItemUI();
        Headless::Step();
        const Node& rows = At("diary/panel/body/quests/rows");
        EXPECT_GT(rows.childCount(), 4);
        for (int index = 0; index < rows.childCount(); ++index) {
            Label& description = *rows.child(index).FindDescendant("description")->Get<Label>();
            EXPECT_EQ(description.block().fontSize(), 36) << locale << ": " << description.plainText();
            const Color color = description.color();
            EXPECT_TRUE(color == Color::FromHex(0xfffdf2) || color == Color::FromHex(0xc9f27a))
                << description.plainText();
            if (rows.child(index).Get<EventDiaryQuestItemUI>()->QuestID() == STAGE) {
                // Its stage is one of the first difficulty's.
                EXPECT_NE(description.text().find("<color=#" + DifficultyModel::GetColorText(0) + ">"),
                          std::string::npos)
                    << description.text();
            }
        }
    }
}

// The tabs and the orange box's items are drawn at their pictures' own sizes.
TEST_F(EventDiaryScreensTest, TheTabsAndTheOrangeBoxsItemsTakeTheirPicturesSizes) {
    OpenDiary();
    for (int day = 1; day <= 7; ++day) {
        const Node& tab = At(fmt::format("diary/panel/body/tabs/day-{}", day));
        EXPECT_EQ(tab.size(), tab.Get<Image>()->nativeSize()) << day;
    }
    EventDiaryController::ShowReward(TypePopupReward::RewardOrangeBoxBonus, 150, 50);
    Headless::Run(1);
    const Node& rows = At("reveal-bg/rows");
    ASSERT_EQ(rows.childCount(), 3);
    for (int index = 0; index < rows.childCount(); ++index) {
        const Node& icon = *rows.child(index).FindDescendant("item-icon");
        EXPECT_EQ(icon.size(), icon.Get<Image>()->nativeSize()) << index;
    }
}

// The orange box's items turn up with their rarity's flash, rays and "New" tag drawn over the reveal's shade, not
// lost beneath the popup.
TEST_F(EventDiaryScreensTest, TheOrangeBoxsItemsShowTheirFirstFindOverTheReveal) {
    OpenDiary();
    EventDiaryController::ShowReward(TypePopupReward::RewardOrangeBoxBonus, 150, 50);
    Headless::Run(1);
    const std::span<const DrawItem> items = DrawOrder::Collect();
    const auto place = [&](const Node& node) {
        return std::ranges::find(items, &node, &DrawItem::node) - items.begin();
    };
    const Node& shade = At("reveal-bg");
    const Node& rows = At("reveal-bg/rows");
    ASSERT_EQ(rows.childCount(), 3);
    for (int index = 0; index < rows.childCount(); ++index) {
        const Node* tag = rows.child(index).FindDescendant("new");
        ASSERT_NE(tag, nullptr) << index;
        EXPECT_GT(place(*tag), place(rows.child(index))) << index;
        const Node& rays = *rows.child(index).FindDescendant("rays");
        EXPECT_GT(place(rays), place(shade)) << index;
        EXPECT_LT(place(rays), place(rows.child(index))) << index;
    }
}

// A bonus that waits to be taken keeps its highlight running, however long the popup stays open; taking it stops the
// highlight at the button's own size.
TEST_F(EventDiaryScreensTest, AWaitingBonusKeepsItsHighlightUntilItIsTaken) {
    for (int quest = 0; quest < 10; ++quest) EventDiaryModel::UpdateQuestComppleted(6, fmt::format("q{}", quest));
    OpenDiary();
    Node& button = At("bonus-0/button");
    const auto* highlight = button.Get<ClipPlayer>();
    Headless::Run(3);
    EXPECT_TRUE(highlight->playing());
    EXPECT_FALSE(At("bonus-1/button").Get<ClipPlayer>()->playing());

    Tap("bonus-0/button");
    EXPECT_FALSE(highlight->playing());
    EXPECT_EQ(button.scale(), Vec2(1, 1));
}

}  // namespace
