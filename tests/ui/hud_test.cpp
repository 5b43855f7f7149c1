#include <cmath>
#include <set>

#include "castle/astrology/astrology_model.h"
#include "castle/looting/loot_controller.h"
#include "core/resource_config.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/ui/layout_group.h"
#include "equipment/items/gear_config.h"
#include "events/grow_up/event_grow_up_controller.h"
#include "events/guide/event_guide_controller.h"
#include "support/allocations.h"
#include "support/hud_fixture.h"
#include "ui/hud/resource_display.h"
#include "ui/widgets/button_auto.h"

namespace {

using HudTest = HudFixture;
using Zone = CurrencyEffectPosition;

int ShownChildren(const Node& parent) {
    return static_cast<int>(
        std::ranges::count_if(parent.children(), [](const auto& child) { return child->active(); }));
}

TEST_F(HudTest, FeatureButtonsCloseUpAroundTheHiddenOnes) {
    Open(R"(<column component="ContainerFeatureUI" anchor="top" gap="10">
              <node name="first" size="100"><node name="button" active="false"/></node>
              <node name="bare" size="100"/>
              <node name="last" size="100"><node name="button"/></node>
            </column>)");
    const float top = At("last").position().y;
    for (const bool shown : {true, false}) {
        At("first/button").SetActive(shown);
        Headless::Step();
        EXPECT_EQ(At("last").position().y, shown ? top - 110 : top);
        EXPECT_TRUE(Shown("first"));
    }
}

TEST_F(HudTest, AGainIsCreditedOnceWhenItsFirstIconLands) {
    Open(R"(<include layout="hud/top-bar"/>)");
    MainModel::battleSpeed = 0;
    for (int kill = 0; kill < 12; ++kill) {
        GameController::UpdateResourceUI(
            ResourceType::Coin, {200, 200}, 0, [] { GameController::UpdateTotalCoin(100); }, Zone::Zone1);
    }
    Headless::Run(0.6);
    EXPECT_EQ(MainModel::totalCoin(), 0);
    Headless::Run(0.7);
    EXPECT_EQ(MainModel::totalCoin(), 1200);
    EXPECT_NE(Text("coins/amount"), "1.2A");
    Headless::Run(1);
    EXPECT_EQ(Text("coins/amount"), "1.2A");
    EXPECT_EQ(ShownChildren(At("zone-1")), 0);
}

TEST_F(HudTest, OtherResourcesFlyByTheirAmountAndZone) {
    Open(R"(<include layout="hud/top-bar"/>)");
    const struct {
        ResourceType resource;
        double value;
        Zone zone;
        int icons;
    } cases[] = {
        {ResourceType::BossRushTicket, 8, Zone::Zone2, 8},
        {ResourceType::CopperOffering, 8, Zone::All, 5},
        {ResourceType::Fork, 0.5, Zone::Zone2, 0},
        {ResourceType::Fork, 3, Zone::None, 0},
    };
    for (const auto& [resource, value, zone, icons] : cases) {
        int calls = 0;
        GameController::UpdateResourceUI(resource, {0, -300}, value, [&] { ++calls; }, zone);
        EXPECT_EQ(At("zone-2").childCount(), icons) << NameOf(resource);
        // Each icon takes its picture's own size.
        for (const auto& icon : At("zone-2").children()) {
            EXPECT_EQ(icon->size(), icon->Get<Image>()->nativeSize());
            EXPECT_NE(icon->size(), At("icon-sample").size());
        }
        Headless::Run(1.2);
        EXPECT_EQ(calls, std::min(icons, 1));
        EXPECT_EQ(At("zone-2").childCount() + At("zone-1").childCount(), 0);
    }
}

TEST_F(HudTest, AResourceCounterMovesOnlyWhenAsked) {
    AstrologyModel::remainObserverFreePerDay.Set(3);
    MainModel::UpdateTotalGem(999'999);
    Open(R"(<resource-counter name="balls" resource-type="CrystalBall"/><resource-counter name="gems"/>)");
    EXPECT_EQ(Text("gems/text"), "999999");

    GameController::UpdateResource(ResourceType::CrystalBall, 4, false);
    GameController::UpdateTotalGem(1);
    Headless::Run(1.1);
    EXPECT_EQ(Text("balls/text"), "3");
    EXPECT_EQ(Text("gems/text"), "1B");

    GameController::TweenResourceDisplay(ResourceType::CrystalBall);
    Headless::Run(1.1);
    EXPECT_EQ(Text("balls/text"), "7");

    // Switched, it shows the new resource at once, with its icon at the picture's own size.
    GameController::UpdateResource(ResourceType::Powder, 12, false);
    At("balls").Get<ResourceDisplay>()->ChangeResource(ResourceType::Powder);
    EXPECT_EQ(Text("balls/text"), "12");
    const Image& icon = *At("balls/icon").Get<Image>();
    EXPECT_EQ(icon.sprite(), ConfigLoader::instance().resourceConfig->GetIconResource(ResourceType::Powder));
    EXPECT_EQ(icon.node().size(), icon.nativeSize());
}

TEST_F(HudTest, ANewToastRestartsItsOwnChannelOnly) {
    Open(R"(<include layout="hud/toasts"/>)");
    GameController::ShowNotification("first");
    GameController::ShowNotice("system");
    // A notice is its frame and its text, with no icon before it.
    EXPECT_EQ(At("system-frame/text").Get<Label>()->icon(), "");
    Headless::Run(0.5);
    GameController::ShowNotification("second", 7);
    EXPECT_EQ(At("frame").anchoredPosition().y, -130);
    Headless::Run(1.1);
    EXPECT_TRUE(Shown("frame") && !Shown("system-frame"));
    EXPECT_EQ(Text("frame/text"), "second");
    Headless::Run(0.2);
    EXPECT_FALSE(Shown("frame"));

    GameController::ShowNotification("low", -2);
    EXPECT_EQ(At("frame").anchoredPosition().y, -60);

    // A purchase shows its amount and its icon at the picture's own size.
    Node& icon = At("noti-item-icon");
    GameController::ShowNotificationItem("resources/coin", 5, "bought");
    EXPECT_EQ(Text("noti-item-amount-text"), "x5");
    EXPECT_EQ(icon.size(), icon.Get<Image>()->nativeSize());
    Headless::Run(1.1);
    EXPECT_TRUE(Shown("noti-item-frame"));
    Headless::Run(0.2);
    EXPECT_FALSE(Shown("noti-item-frame"));
}

class CountingButton : public ButtonAuto {
public:
    void OnEnable() override {
        ListenWhileEnabled(onUpgradeComplete, [this] { --money, ++level; });
    }
    bool HasEnoughMoney() const override { return money > 0; }
    bool IsReadyToUpgrade() const override { return level < top; }

    int money = 100;
    int level = 0;
    int top = 100;
};
REGISTER_COMPONENT(CountingButton);

TEST_F(HudTest, AHeldButtonRepeatsUntilItIsRefused) {
    // Laid out as the game's held buttons are, with the press animation that each upgrade plays.
    Open(R"(<button name="buy" style="primary" component="CountingButton" on-down="OnPointerEnter"
        on-exit="OnPointerExit" animation-button="."><component type="ClipPlayer" clip="common/bump" autoplay="false"/></button>)");
    CountingButton& screen = *At("buy").Get<CountingButton>();
    Hold("buy", 0.25);
    EXPECT_EQ(screen.level, 1);
    Hold("buy", 1);
    EXPECT_EQ(screen.level, 12);

    screen.top = 15;
    Hold("buy", 2);
    EXPECT_EQ(screen.level, 15);
    EXPECT_TRUE(toasts.empty());

    screen.top = 100;
    screen.money = 4;
    Press("buy");
    Headless::Run(1);
    screen.money = 4;
    Headless::Run(1);
    EXPECT_EQ(screen.level, 19);
    EXPECT_EQ(toasts, std::vector<std::string>{"Not enough materials"});
}

TEST_F(HudTest, TheAttackBannerCarriesASkippedChangeIntoTheNext) {
    MainModel::totalStats[PlayerStats::ATK] = 1000;
    MainModel::totalStats[PlayerStats::AdvanceAttack] = 50;
    Open(R"(<include layout="overlays/effects"/>)");
    const auto change = [](double attack, bool force) {
        MainModel::totalStats[PlayerStats::ATK] = attack;
        GameController::FinishUpgradeMainStats(PlayerStats::ATK, force);
        Headless::Run(0.3);
        return At("attack-change/text").Get<Label>()->text();
    };
    const std::string rise = R"(<sprite name="icon_fire"> 1.8A <sprite name="icon_up"> <color=#4EF837>300)";
    EXPECT_EQ(change(1200, false), rise);
    EXPECT_EQ(change(1100, false), rise);
    EXPECT_EQ(change(1000, true), R"(<sprite name="icon_fire"> 1.5A <sprite name="icon_down"> <color=#FF2B00>300)");
    Headless::Run(1.8);
    change(1000.02, true);
    EXPECT_FALSE(Shown("attack-change/bg"));

    // A gain and a smaller loss in one frame are one gain.
    MainModel::totalStats[PlayerStats::ATK] = 1500;
    GameController::FinishUpgradeMainStats(PlayerStats::ATK, true);
    EXPECT_EQ(change(1200.02, true).find("icon_down"), std::string::npos);
}

TEST_F(HudTest, TheChestStaysUntilTheIconsOfEveryRequestHaveLanded) {
    Open(R"(<include layout="overlays/effects"/>)");
    GameController::CollectItemUIEffect(SpriteName("resources/gem"), 2, {0, 0}, true);
    Headless::Run(0.9);
    GameController::CollectItemUIEffect(SpriteName("resources/gem"), 2, {0, 0}, true);
    Headless::Run(1.2);
    EXPECT_TRUE(Shown("chest"));
    Headless::Run(1);
    EXPECT_FALSE(Shown("chest"));
}

TEST_F(HudTest, GrantsPileUpAndTheRewardPanelRunsItsActionAfterClosing) {
    Open(R"(<include layout="overlays/rewards"/>)");
    GameController::ShowReceiveResource({}, "");
    EXPECT_FALSE(MainModel::hasCustomZonePopupDisplayed);
    GameController::ShowReceiveResource({{ResourceType::Gem, 5}}, "Mail");
    GameController::ShowReceiveResource({{ResourceType::Fork, 1}, {ResourceType::Coin, 2}}, "Mail");
    EXPECT_EQ(At("receive-resource/cells").childCount(), 3);
    // The grant's title is the only heading, clear of the list; only the close button closes the overlay.
    Headless::Step();
    EXPECT_EQ(Text("receive-resource/grant-title"), "Mail");
    EXPECT_EQ(At("receive-resource").Find("ribbon"), nullptr);
    EXPECT_FALSE(At("receive-resource/grant-title").worldRect().Overlaps(At("receive-resource/list").worldRect()));
    Tap("receive-resource/list");
    EXPECT_EQ(At("receive-resource/cells").childCount(), 3);
    Tap("receive-resource/close");
    EXPECT_EQ(At("receive-resource/cells").childCount(), 0);
    EXPECT_FALSE(MainModel::hasCustomZonePopupDisplayed);
    // A grant without a title shows none, not the one before.
    GameController::ShowReceiveResource({{ResourceType::Gem, 5}}, "");
    EXPECT_EQ(Text("receive-resource/grant-title"), "");
    Tap("receive-resource/close");

    // The action may show the next reward, whose own action must survive.
    int closed = 0;
    const auto next = [&] {
        GameController::ShowResourceReward(ResourceRewardType::VipSweep, "", [&] { ++closed; }, {});
    };
    GameController::ShowResourceReward(ResourceRewardType::VipSweep, "", next, {});
    UIStackManager::PeekPopup();
    Tap("resource-reward/ok");
    Headless::Run(0.5);
    EXPECT_EQ(At("reward-object/icon").scale(), Vec2{1});
    EXPECT_EQ(At("reward-object/icon").size(), At("reward-object/icon").Get<Image>()->nativeSize());
    Tap("resource-reward/ok");
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Shown("resource-reward/panel") || MainModel::hasCustomZonePopupDisplayed);

    // Each reward's icon, like the crest, keeps its own size.
    GameController::ShowResourceReward(ResourceRewardType::Materials, "", nullptr,
                                       {{.box = "ui/frame-epic", .icon = "resources/gem", .amount = 200}});
    const Node& icon = *At("resource-reward/container").child(0).Find("icon");
    EXPECT_EQ(icon.size(), icon.Get<Image>()->nativeSize());
    Tap("resource-reward/ok");
}

// A grant of fewer than six cells starts 135 lower in its grid than a longer one. A sweep reward without a time of
// its own grows its objects back in 0.35 s after 0.1 s, and leaves one that is switched off at nothing.
TEST_F(HudTest, AShortGrantStandsLowerAndASweepRevealSkipsAnObjectThatIsOff) {
    Open(R"(<include layout="overlays/rewards"/>)");
    const auto firstCellDrop = [&](int count) {
        GameController::ShowReceiveResource(ReceivedResources(count, {ResourceType::Gem, 1}), "");
        UiLayout::Flush();
        // In the grid's own units: the canvas scales the screen.
        const Node& cells = At("receive-resource/cells");
        const float drop = cells.rect().max.y - (cells.child(0).localPosition().y + cells.child(0).rect().max.y);
        Tap("receive-resource/close");
        return drop;
    };
    EXPECT_FLOAT_EQ(firstCellDrop(5) - firstCellDrop(6), 135);

    At("reward-object/halo").Hide();
    GameController::ShowResourceReward(ResourceRewardType::VipSweep, "", nullptr, {});
    Headless::Run(0.09);
    EXPECT_EQ(At("reward-object/icon").scale(), Vec2{0});
    Headless::Run(0.3);
    EXPECT_NE(At("reward-object/icon").scale(), Vec2{1});
    Headless::Run(0.1);
    EXPECT_EQ(At("reward-object/icon").scale(), Vec2{1});
    EXPECT_EQ(At("reward-object/halo").scale(), Vec2{0});
    Tap("resource-reward/ok");
}

TEST_F(HudTest, DescriptionsStayOnTheScreenAndCloseWithTheBackKey) {
    Open(R"(<include layout="descriptions/descriptions"/>)");
    for (const float x : {-480.f, 0.f, 480.f}) {
        GameController::ShowDescription(DescriptionType::Gem, {x, 0});
        EXPECT_LE(At("panel-default").worldRect().max.x, 540);
        EXPECT_GE(At("panel-default").worldRect().min.x, -540);
        EXPECT_FLOAT_EQ(At("tail").position().x, x);
    }
    // The icon keeps its own size, as do the item panels' below.
    EXPECT_EQ(At("icon-reward").size(), At("icon-reward").Get<Image>()->nativeSize());
    UIStackManager::PeekPopup();
    GameController::ShowDescription(DescriptionType::ModeLegion, {});
    EXPECT_TRUE(Shown("panel-mode-dungeon") && !Shown("panel-default"));
    UIStackManager::PeekPopup();
    Headless::Run(0.2);
    EXPECT_FALSE(Shown("panel-mode-dungeon"));

    GameController::ShowEquippableDescription("no-such-armor", EquippableItemType::Armor);
    EXPECT_FALSE(Shown("panel-gear"));
    MainModel::currentArmor.Set("armor-05");
    GameController::ShowEquippableDescription("armor-01", EquippableItemType::Armor);
    EXPECT_TRUE(Shown("lower-comparative") && !Shown("higher-comparative"));
    EXPECT_TRUE(Text("item-owned-effect-text").starts_with("HP +"));
    EXPECT_EQ(At("panel-gear/cell/icon").size(), At("panel-gear/cell/icon").Get<Image>()->nativeSize());

    // No weapon is worn, so the armor's marker must not linger.
    GameController::ShowEquippableDescription("weapon-01", EquippableItemType::Weapon);
    EXPECT_FALSE(Shown("lower-comparative"));
    UIStackManager::PeekPopup();
    EXPECT_FALSE(Shown("panel-gear"));
}

TEST_F(HudTest, TipsAppearInTurnAndAListScrollsNoFurtherThanItsEnd) {
    Open(R"(<node name="tooltip" component="PanelTooltip" animation-tips="one two" active="false">
              <node name="one" component="ClipPlayer" clip="common/bump"/>
              <node name="two" component="ClipPlayer" clip="common/bump"/></node>
            <list component="ScrollToItem" content-panel="content" gap="0"><node size="100 2000"/><node name="middle" size="100 200"/>
              <node size="100 2000"/><node name="last" size="100 200"/></list>)");
    At("tooltip").Show();
    EXPECT_TRUE(Shown("one") && !Shown("two"));
    LootController::ScrollToQuest(At("middle"));
    Headless::Run(0.1);
    EXPECT_TRUE(Shown("two"));
    EXPECT_NEAR(At("middle").position().y, 0, 0.01);

    UIStackManager::PeekPopup();
    LootController::ScrollToQuest(At("last"));
    Headless::Run(0.05);
    EXPECT_FALSE(Shown("tooltip"));
    EXPECT_NEAR(At("last").worldRect().min.y, -960, 0.01);
}

TEST_F(HudTest, ABackgroundDriftsByItsSpeedEverySecond) {
    Open(
        R"(<image name="ground" component="BackgroundScroller" sprite="evolution/leaves" tiled="true" x="-0.1" y="0.1"/>)");
    const Vec2 start = At("ground").Get<Image>()->tileOffset();
    Headless::Run(1);
    const Vec2 moved = At("ground").Get<Image>()->tileOffset() - start;
    EXPECT_NEAR(moved.x, -0.1, 0.01);
    EXPECT_NEAR(moved.y, 0.1, 0.01);
}

// The grow-up chain's row comes to 110 below the top, held within the ends; a guide's row to the middle, from where a
// list that cannot go so far springs back.
TEST_F(HudTest, EachScrollRequestBringsItsRowWhereItsScreenWantsIt) {
    Open(
        R"(<list component="ScrollToItem" content-panel="content" gap="0"><node size="100 2000"/><node name="middle" size="100 200"/>
              <node size="100 2000"/><node name="last" size="100 200"/></list>)");
    EventGrowUpController::ScrollToItem(&At("middle"));
    Headless::Run(0.05);
    EXPECT_NEAR(At("middle").position().y, 960 - 110, 0.01);
    EventGrowUpController::ScrollToItem(&At("last"));
    Headless::Run(0.05);
    EXPECT_NEAR(At("last").worldRect().min.y, -960, 0.01);

    EventGuideController::ScrollToQuest(&At("last"));
    Headless::Step();
    Headless::Step();
    EXPECT_GT(At("last").worldRect().min.y, -900);
    Headless::Run(1);
    EXPECT_NEAR(At("last").worldRect().min.y, -960, 0.5);
}

}  // namespace

// With every spot beside its button taken, the hand keeps the one where it covers least of the other buttons: here the
// right, where it overlaps a neighbour by a sliver, and not the left or the foot, where it would hide a button whole.
TEST_F(HudTest, AHandWithNoClearSpotTakesTheOneThatCoversLeast) {
    Open(R"(<node name="columns" size="600 600">
              <column name="left" pos="-110 0" size="100 210" gap="10"><button name="west" size="100"/></column>
              <column name="middle" pos="0 0" size="100 210" gap="10">
                <button name="own" size="100">
                  <node name="hand" component="ClearHand" size="80">
                    <field name="spots">
                      <item pos="-110 0" rotation="0"/>
                      <item pos="0 -110" rotation="0"/>
                      <item pos="110 0" rotation="0"/>
                    </field>
                  </node>
                </button>
                <button name="south" size="100"/>
              </column>
              <column name="right" pos="160 0" size="100 210" gap="10"><button name="east" size="100"/></column>
            </node>)");
    Headless::Step();
    const Vec2 offset = At("own/hand").worldRect().center() - At("own").worldRect().center();
    EXPECT_NEAR(offset.x, 110, 1);
    EXPECT_NEAR(offset.y, 0, 1);
    // It looks for a spot again only when its button or the buttons and names around it move, and an idle frame
    // allocates nothing.
    EXPECT_EQ(CountAllocations([] { Headless::Step(); }), 0);
}

// The hand's picture bobs, and a spot that the picture touches only at the top of its bob is still the one the hand
// keeps: the hand stands still beside its button while nothing around it changes.
TEST_F(HudTest, ABobbingHandKeepsItsSpot) {
    Open(R"(<node name="columns" size="600 600">
              <column name="left" pos="-110 0" size="100 210" gap="10">
                <button name="west" size="100"/>
                <node size="100 100"/>
              </column>
              <column name="middle" pos="0 0" size="100 210" gap="10">
                <node size="100 100"/>
                <button name="own" size="100">
                  <node name="hand" component="ClearHand">
                    <field name="spots">
                      <item pos="-110 12" rotation="0"/>
                      <item pos="110 0" rotation="0"/>
                    </field>
                    <image name="picture" sprite="ui/hand" size="80" component="ClipPlayer" clip="common/bob"/>
                  </node>
                </button>
              </column>
            </node>)");
    std::set<float> spots;
    for (int frame = 0; frame < 60; ++frame) {
        Headless::Step();
        spots.insert(std::round(At("own/hand").anchoredPosition().x));
    }
    EXPECT_EQ(spots.size(), 1U);
}

// A hand shows only while a finger could press its button: behind a screen laid over it, it waits, and it comes back
// when the screen goes. The hand of a later button stands clear of an earlier one's, which keeps its spot, and takes
// that spot when the earlier hand goes.
TEST_F(HudTest, AHandWaitsBehindWhatCoversItsButtonAndStandsClearOfAnotherHand) {
    Open(R"(<node name="columns" size="600 600">
              <column name="middle" pos="0 0" size="100 330" gap="10">
                <button name="first" size="100">
                  <node name="hand" component="ClearHand">
                    <field name="spots"><item pos="-110 -110" rotation="0"/></field>
                    <image name="picture" sprite="ui/hand" size="80"/>
                  </node>
                </button>
                <button name="second" size="100">
                  <node name="hand" component="ClearHand">
                    <field name="spots"><item pos="-110 0" rotation="0"/><item pos="0 -110" rotation="0"/></field>
                    <image name="picture" sprite="ui/hand" size="80"/>
                  </node>
                </button>
              </column>
            </node>
            <blocker name="screen" anchor="fill" active="false"/>)");
    Headless::Step();
    const auto offset = [&](std::string_view button) {
        return At(std::string(button) + "/hand").worldRect().center() - At(button).worldRect().center();
    };
    EXPECT_TRUE(Shown("first/hand/picture") && Shown("second/hand/picture"));
    EXPECT_NEAR(offset("first").x, -110, 1);
    EXPECT_NEAR(offset("second").x, 0, 1) << "below, since the first hand stands at its left";
    EXPECT_NEAR(offset("second").y, -110, 1);

    At("screen").Show();
    Headless::Step();
    EXPECT_FALSE(Shown("first/hand/picture") || Shown("second/hand/picture"));
    At("screen").Hide();
    Headless::Step();
    EXPECT_TRUE(Shown("first/hand/picture") && Shown("second/hand/picture"));
    EXPECT_NEAR(offset("second").y, -110, 1);

    // A hand that goes leaves nothing behind, and the next takes the place it left.
    At("first/hand").Destroy();
    Headless::Run(0.1);
    EXPECT_NEAR(offset("second").x, -110, 1);
    EXPECT_NEAR(offset("second").y, 0, 1);
    At("first").DestroyNow();
    At("second").DestroyNow();
    Headless::Run(0.1);
}
