#include <algorithm>
#include <map>
#include <set>

#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/module_bridge.h"
#include "equipment/equippable_item.h"
#include "equipment/items/skill.h"
#include "events/event_shop/event_shop_controller.h"
#include "events/event_shop/event_shop_model.h"
#include "services/sound_manager.h"
#include "support/game_fixture.h"
#include "support/hud_fixture.h"

namespace {

// Two tabs: the first asks for three rare skills of the three there are and a fourth one, the second for one.
constexpr const char* SHOP = R"({
  "conditionType": "QuestCompleted", "conditionValue": 0, "keyNotEnoughTicket": "EVENT_SHOP_NOT_ENOUGH_TICKET",
  "eventShopTabContainers": [
    {"resourceTab": "RedTicket", "resourceSpriteAsset": "", "eventShopItems": [
      {"itemType": "Skill", "itemRarity": "Rare", "costType": "RedTicket", "costValue": 10, "amount": 2},
      {"itemType": "Skill", "itemRarity": "Rare", "costType": "RedTicket", "costValue": 10, "amount": 2},
      {"itemType": "Skill", "itemRarity": "Rare", "costType": "RedTicket", "costValue": 10, "amount": 2},
      {"itemType": "Skill", "itemRarity": "Rare", "costType": "RedTicket", "costValue": 10, "amount": 2}]},
    {"resourceTab": "BlueTicket", "resourceSpriteAsset": "", "eventShopItems": [
      {"itemType": "Skill", "itemRarity": "Rare", "costType": "BlueTicket", "costValue": 10, "amount": 1}]}
  ]})";

class EventShopTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Boot();
    }
    void Configure() override { EventShopModel::Init(Table<EventShopConfig>(SHOP)); }
};

TEST_F(EventShopTest, ADrawNeverRepeatsAnItemInATabAndLeavesTheSlotsItCannotFillEmpty) {
    std::set<std::string> secondTab;
    for (int day = 1; day <= 20; ++day) {
        Clock::Fix(DateTime{2026, 5, day, 9});
        const EventShopModel::Stock stock = EventShopModel::GetShopItems();
        const std::vector<std::string>& first = stock.at(0);
        ASSERT_EQ(first.size(), 4u);
        const std::set<std::string> distinct(first.begin(), first.begin() + 3);
        EXPECT_EQ(distinct.size(), 3u);
        EXPECT_FALSE(distinct.contains(""));
        EXPECT_EQ(first[3], "");
        secondTab.insert(stock.at(1).front());
    }
    // Each day draws anew, and the other tab on its own, so it may hold what the first one holds.
    EXPECT_GT(secondTab.size(), 1u);
}

// A skill's cast-bar picture may be named apart from its icon; the shop shows the icon.
TEST_F(EventShopTest, ASkillSlotShowsTheSkillsIconNotItsCastBarPicture) {
    EventShopController::RenewDaily();
    auto& skill = const_cast<Skill&>(dynamic_cast<const Skill&>(
        *EventShopModel::FindItem(EquippableItemType::Skill, EventShopModel::GetItemId(0, 0))));
    skill.itemDisplay = "cast-bar-picture";
    EXPECT_EQ(EventShopModel::GetIcon(EquippableItemType::Skill, 0, 0), skill.itemIcon);
    EXPECT_NE(skill.itemIcon, skill.itemDisplay);
}

TEST_F(EventShopTest, PurchasesLastTheDayAndTheNextDayRestocks) {
    EventShopController::RenewDaily();
    const std::string sold = EventShopModel::GetItemId(0, 1);
    EventShopController::BuyItem(0, 1);
    EXPECT_TRUE(EventShopModel::IsSlotBought(0, 1));
    EXPECT_FALSE(EventShopModel::IsSlotBought(0, 0));
    EXPECT_FALSE(EventShopModel::IsSlotBought(1, 1));

    Restart(60);
    EXPECT_TRUE(EventShopModel::IsSlotBought(0, 1));
    EXPECT_EQ(EventShopModel::GetItemId(0, 1), sold);

    Restart(24 * 3600);
    EXPECT_FALSE(EventShopModel::IsSlotBought(0, 1));
    EXPECT_EQ(EventShopModel::GetItemId(0, 3), "");
    EXPECT_EQ(EventShopModel::GetItemId(5, 0), "");
}

// The stock is drawn at the first login of a day; a shop met later that day still has today's stock, drawn once.
TEST_F(EventShopTest, AShopMetAfterTheDayBeganIsStockedOnce) {
    EventShopModel::shopItemIdCurrent.Set({});
    EventShopModel::StockIfEmpty();
    const std::string first = EventShopModel::GetItemId(0, 0);
    EXPECT_NE(first, "");
    EXPECT_EQ(EventShopModel::shopItemIdCurrent(), EventShopModel::GetShopItems());

    Restart(3600);
    EventShopModel::StockIfEmpty();
    EXPECT_EQ(EventShopModel::GetItemId(0, 0), first);
}

// A shop of no tabs, or a tab of no slots, loads and stocks nothing.
TEST_F(EventShopTest, EmptyTabsAndShopsLoadAndStockNothing) {
    EventShopModel::Init(
        Table<EventShopConfig>(R"({"conditionType": "QuestCompleted", "conditionValue": 0, "keyNotEnoughTicket": "K",
        "eventShopTabContainers": [{"resourceTab": "RedTicket", "resourceSpriteAsset": "", "eventShopItems": []}]})"));
    EXPECT_TRUE(EventShopModel::GetShopItems().at(0).empty());
    EventShopModel::Init(Table<EventShopConfig>(
        R"({"conditionType": "QuestCompleted", "conditionValue": 0, "keyNotEnoughTicket": "K", "eventShopTabContainers": []})"));
    EXPECT_TRUE(EventShopModel::GetShopItems().empty());
}

class EventShopScreenTest : public HudFixture {
protected:
    void Configure() override { EventShopModel::Init(Table<EventShopConfig>(SHOP)); }
};

// A slot whose draw found nothing shows no item but its price as every slot does, and a tap on it buys nothing.
TEST_F(EventShopScreenTest, ASlotWithNothingDrawnShowsItsPriceAndSellsNothing) {
    EventShopController::RenewDaily();
    ASSERT_EQ(EventShopModel::GetItemId(0, 3), "");
    GameController::UpdateResource(ResourceType::RedTicket, 50);
    Open(R"(<include layout="screen/modals"/>)");
    GameController::OpenSecondZonePopup(SecondZonePopupType::EventShop, false);
    Headless::Run(0.5);

    Node& cells = At("event-shop/tab-0/cells");
    ASSERT_EQ(cells.children().size(), 4u);
    for (int slot = 0; slot < 4; ++slot) {
        Node& cell = *cells.children()[slot];
        EXPECT_EQ(cell.FindDescendant("icon")->active(), slot < 3) << slot;
        EXPECT_TRUE(cell.FindDescendant("buy")->activeInScene()) << slot;
        EXPECT_EQ(cell.FindDescendant("buy")->FindDescendant("label")->Get<Label>()->plainText(), " 10") << slot;
    }
    cells.children()[3]->SendMessage("BuyOnClick");
    Headless::Run(0.5);
    EXPECT_FALSE(EventShopModel::IsSlotBought(0, 3));
    EXPECT_EQ(MainModel::GetResource(ResourceType::RedTicket), 50);
}

// A first copy books the skill's owned effect as its copies arrive; copies of a skill already owned book nothing.
TEST_F(EventShopScreenTest, OnlyAFirstCopyBooksItsOwnedEffect) {
    EventShopController::RenewDaily();
    const EquippableItem* fresh = EventShopModel::FindItem(EquippableItemType::Skill, EventShopModel::GetItemId(0, 0));
    const EquippableItem* owned = EventShopModel::FindItem(EquippableItemType::Skill, EventShopModel::GetItemId(0, 1));
    ASSERT_TRUE(fresh && owned && !fresh->impactStats.empty() && !owned->impactStats.empty());
    ModuleBridge::CollectEquippableItem(owned->itemID, 1);
    const auto booked = [] {
        std::map<PlayerStats, double> totals;
        for (const auto& [stat, value] : MainModel::allBonusStats(StatsSource::Skill)) totals[stat] = value;
        return totals;
    };
    GameController::UpdateResource(ResourceType::RedTicket, 50);
    Open(R"(<include layout="screen/modals"/>)");
    GameController::OpenSecondZonePopup(SecondZonePopupType::EventShop, false);
    Headless::Run(0.5);
    Node& cells = At("event-shop/tab-0/cells");

    std::map<PlayerStats, double> expected = booked();
    for (const PlayerStats stat : fresh->impactStats) expected[stat] += fresh->GetOwnedEffectByLevel(0);
    cells.children()[0]->SendMessage("BuyOnClick");
    EXPECT_EQ(MainModel::GetEquippableItemAmount(fresh->itemID), 2);
    for (const auto& [stat, value] : expected) EXPECT_NEAR(booked()[stat], value, 1e-6) << "first copy";

    cells.children()[1]->SendMessage("BuyOnClick");
    EXPECT_EQ(MainModel::GetEquippableItemAmount(owned->itemID), 3);
    for (const auto& [stat, value] : expected) EXPECT_NEAR(booked()[stat], value, 1e-6) << "an owned skill";
    EXPECT_EQ(MainModel::GetResource(ResourceType::RedTicket), 30);
}

// A purchase made while the save gate is shut (the second after a wave's end) is on the device with its frame.
TEST_F(EventShopScreenTest, APurchaseIsOnTheDeviceWithItsFrameEvenWithTheSaveGateShut) {
    EventShopController::RenewDaily();
    const std::string id = EventShopModel::GetItemId(0, 0);
    ASSERT_FALSE(id.empty());
    GameController::UpdateResource(ResourceType::RedTicket, 50);
    Open(R"(<include layout="screen/modals"/>)");
    GameController::OpenSecondZonePopup(SecondZonePopupType::EventShop, false);
    Headless::Run(0.5);
    MainModel::canSaveCoinAndStatsLevel = false;
    At("event-shop/tab-0/cells").children()[0]->SendMessage("BuyOnClick");
    Headless::Step();
    Kill();
    EXPECT_TRUE(EventShopModel::IsSlotBought(0, 0));
    EXPECT_GT(MainModel::GetEquippableItemAmount(id), 0);
    EXPECT_EQ(MainModel::GetResource(ResourceType::RedTicket), 40);
}

// However soon the next tab is tapped, the frame ends on its tab with its punch swung back to the selected scale.
TEST_F(EventShopScreenTest, QuickTabTapsLeaveTheFrameAtItsSelectedScale) {
    Open(R"(<include layout="screen/modals"/>)");
    GameController::OpenSecondZonePopup(SecondZonePopupType::EventShop, false);
    Headless::Run(1);
    Node& view = At("event-shop/panel/body/view");
    const Node& frame = *view.FindDescendant("selected");
    for (const double gap : {0.15, 0.05}) {
        view.SendMessage("TabOnClick", 1);
        Headless::Run(gap);
        view.SendMessage("TabOnClick", 0);
        Headless::Run(1);
        EXPECT_NEAR(frame.scale().x, 1.15f, 1e-4) << gap;
        EXPECT_NEAR(frame.anchoredPosition().x, 0, 0.01f) << gap;
    }
}

// The shop opens through its first tab's switch, click and all; shown again on that tab it switches nothing, and shown
// again on another tab it clicks back to the first.
TEST_F(EventShopScreenTest, TheShopOpensOnItsFirstTabWithTheTabsClick) {
    Open(R"(<include layout="screen/modals"/>)");
    const size_t before = SoundManager::heldEffectCount();
    GameController::OpenSecondZonePopup(SecondZonePopupType::EventShop, false);
    Headless::Run(0.05);
    EXPECT_EQ(SoundManager::heldEffectCount(), before + 1);
    Headless::Run(1);
    Node& view = At("event-shop/panel/body/view");
    Node& firstTab = *view.FindDescendant("tab-0");
    const auto reshown = [&view] {
        view.Hide();
        const size_t playing = SoundManager::heldEffectCount();
        view.Show();
        Headless::Run(0.05);
        return SoundManager::heldEffectCount() - playing;
    };
    EXPECT_EQ(reshown(), 0u);
    view.SendMessage("TabOnClick", 1);
    Headless::Run(1);
    EXPECT_FALSE(firstTab.active());
    EXPECT_EQ(reshown(), 1u);
    EXPECT_TRUE(firstTab.active());
}

}  // namespace
