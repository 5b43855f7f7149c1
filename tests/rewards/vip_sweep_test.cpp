#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "castle/cards/castle_model.h"
#include "engine/app/headless.h"
#include "engine/time/clock.h"
#include "modes/core/mode_model.h"
#include "quests/main/quest_model.h"
#include "rewards/vip_sweep/vip_sweep_controller.h"
#include "rewards/vip_sweep/vip_sweep_model.h"
#include "support/hud_fixture.h"

namespace {

constexpr int64_t TICKS_PER_SECOND = 10'000'000;

class VipSweepTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        QuestModel::totalQuestCompleted.Set(60);
        Open(R"(<include layout="rewards/vip-sweep-button"/>)");
        GameController::showResourceRewardEvent.Subscribe(
            [this](ResourceRewardType type, const std::string&, const Action& complete,
                   const std::vector<MaterialReward>& cells) { overlays.push_back({type, complete, cells.size()}); });
    }
    // Closes the overlays shown so far, first to last, as the player would.
    void CloseOverlays() {
        while (!overlays.empty()) {
            const Overlay overlay = overlays.front();
            overlays.erase(overlays.begin());
            overlay.complete();
        }
    }

    struct Overlay {
        ResourceRewardType type;
        Action complete;
        size_t cells;
    };
    std::vector<Overlay> overlays;
};

TEST_F(VipSweepTest, TheMembershipRunsUpToItsEndTickAndCountsFromTheStartOfTheDay) {
    EXPECT_FALSE(VipSweepModel::hasBoughtVipSweep());
    Clock::Fix({2026, 4, 15, 23, 59});
    VipSweepController::UpdateVipSweep();
    const DateTime end{2026, 5, 13};  // 2,419,200 s after the start of 15 April
    EXPECT_EQ(VipSweepModel::startVipSweep(), end.ticks());

    Clock::Fix(end);
    EXPECT_TRUE(VipSweepModel::hasBoughtVipSweep());
    Clock::Fix(DateTime::FromTicks(end.ticks() + 1));
    EXPECT_FALSE(VipSweepModel::hasBoughtVipSweep());
    VipSweepModel::startVipSweep.Set(INT64_MAX);
    EXPECT_FALSE(VipSweepModel::hasBoughtVipSweep());

    // A later grant counts from its own day, even against an end further ahead.
    VipSweepModel::startVipSweep.Set(DateTime{2027, 1, 1}.ticks());
    Clock::Fix({2026, 5, 20, 8});
    VipSweepController::UpdateVipSweep();
    EXPECT_EQ(VipSweepModel::startVipSweep(), DateTime(2026, 5, 20).ticks() + 2'419'200 * TICKS_PER_SECOND);
}

// The day's paid mark is written 1 and 0; only 1, or the "True" of older saves, counts as paid.
TEST_F(VipSweepTest, OnlyAPaidMarkHoldsBackTheDailyList) {
    VipSweepController::UpdateVipSweep();
    CloseOverlays();
    EXPECT_EQ(VipSweepModel::claimDailyVipSweep(), "1");
    const struct {
        const char* stored;
        bool paid;
    } cases[] = {{"1", true}, {"True", true}, {"0", false}, {"2", false}, {"False", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        VipSweepModel::claimDailyVipSweep.Set(c.stored);
        EXPECT_EQ(VipSweepModel::hasClaimVipSweep(), c.paid);
        VipSweepController::ClaimDailyBonusVip();
        EXPECT_EQ(overlays.size(), c.paid ? 0u : 1u);
        CloseOverlays();
    }
    MainModel::UpdateDailyLogin();
    Clock::Advance(86'400);
    MainModel::UpdateDailyLogin();
    EXPECT_EQ(VipSweepModel::claimDailyVipSweep(), "0");
}

// The crest's countdown runs to the end of the term, and with the clock set back ten years no further than a term.
TEST_F(VipSweepTest, AClockSetBackCountsNoMoreThanATerm) {
    double left = -1;
    VipSweepController::updateCustomTimerEvent.Subscribe([&](TimeSpan span) { left = span.totalSeconds(); });
    VipSweepController::UpdateVipSweep();
    CloseOverlays();
    Headless::Run(1.1);
    EXPECT_NEAR(left, 2'419'200 - 12 * 3600, 2);
    // Set back ten years, the countdown goes on from where it was: it gives none of the term back.
    Clock::Advance(-3650 * 86'400.0);
    GameController::questCompletedEvent.Raise();
    Headless::Run(0.1);
    EXPECT_NEAR(left, 2'419'200 - 12 * 3600, 2);
    // The shop's card counts by the same term.
    EXPECT_NEAR(static_cast<double>(VipSweepModel::SecondsLeft()), 2'419'200 - 12 * 3600, 2);
}

// The grant shows the membership, and its close pays the daily list: card tickets through the board, gems as
// gems, keys as resources, and the talisman summons and legion tickets of the day.
TEST_F(VipSweepTest, AGrantPaysTheDailyListOnceADayAndAgainOnTheNextGrant) {
    const double gems = MainModel::totalGem();
    std::map<FlipCardMode, int> tickets;
    for (const FlipCardMode mode : ValuesOf<FlipCardMode>()) tickets[mode] = CastleModel::GetCardTicket(mode);
    VipSweepController::UpdateVipSweep();
    ASSERT_EQ(overlays.size(), 1u);
    EXPECT_EQ(overlays[0].type, ResourceRewardType::VipSweep);
    CloseOverlays();
    EXPECT_EQ(MainModel::totalGem(), gems + 200);
    EXPECT_EQ(MainModel::GetResource(ResourceType::BossRushTicket), 1);
    EXPECT_EQ(CastleModel::GetCardTicket(FlipCardMode::Bomb), tickets[FlipCardMode::Bomb] + 2);
    EXPECT_EQ(CastleModel::GetCardTicket(FlipCardMode::Pickaxe), tickets[FlipCardMode::Pickaxe] + 5);
    EXPECT_EQ(CastleModel::GetCardTicket(FlipCardMode::Drill), tickets[FlipCardMode::Drill] + 1);
    EXPECT_EQ(MainModel::GetResource(ResourceType::Coin), 0);
    EXPECT_EQ(VipSweepModel::talismanSummonQuantity(), 2);
    EXPECT_EQ(ModeModel::modeVipSweepTickets().Get(PlayMode::Legion), 2);
    EXPECT_TRUE(VipSweepModel::hasClaimVipSweep());

    // Once a day only.
    VipSweepController::ClaimDailyBonusVip();
    EXPECT_TRUE(overlays.empty());

    // A second grant the same day pays again, and resets the summons rather than adding to unused ones.
    VipSweepModel::UpdateTalismanSummon(-1);
    VipSweepController::UpdateVipSweep();
    CloseOverlays();
    EXPECT_EQ(MainModel::totalGem(), gems + 400);
    EXPECT_EQ(VipSweepModel::talismanSummonQuantity(), 2);

    // The day's roll-over clears the flag and the summons; it pays nothing by itself.
    Clock::Advance(13 * 3600);
    MainModel::UpdateDailyLogin();
    EXPECT_FALSE(VipSweepModel::hasClaimVipSweep());
    EXPECT_EQ(VipSweepModel::talismanSummonQuantity(), 0);
    EXPECT_TRUE(overlays.empty());
    VipSweepController::ClaimDailyBonusVip();
    CloseOverlays();
    EXPECT_EQ(MainModel::totalGem(), gems + 600);
}

// A game left open across two midnights pays each new day's list once, as soon as the screen is free, as a player
// who starts the game each day is paid.
TEST_F(VipSweepTest, EachNewDayPaysTheListOnceWhileTheGameStaysOpen) {
    Open(R"(<node component="EventManager" three-weeks-login-condition="event-login" grow-up-condition="event-grow-up"
                   guide-condition="event-guide"/>)");
    VipSweepController::UpdateVipSweep();
    CloseOverlays();
    const double gems = MainModel::totalGem();

    Clock::Advance(12 * 3600 + 1);
    MainModel::hasSecondZonePopupDisplayed = true;
    GameController::UpdateDailyLogin();
    Headless::Run(1);
    EXPECT_TRUE(overlays.empty());
    MainModel::hasSecondZonePopupDisplayed = false;
    Headless::Run(0.1);
    CloseOverlays();
    EXPECT_EQ(MainModel::totalGem(), gems + 200);
    EXPECT_EQ(VipSweepModel::talismanSummonQuantity(), 2);

    GameController::UpdateDailyLogin();
    Headless::Run(0.1);
    EXPECT_TRUE(overlays.empty());

    Clock::Advance(86'400);
    GameController::UpdateDailyLogin();
    Headless::Run(0.1);
    CloseOverlays();
    EXPECT_EQ(MainModel::totalGem(), gems + 400);
}

TEST_F(VipSweepTest, NothingIsPaidWithoutAMembershipAndTheCrestIsGrey) {
    VipSweepController::ClaimDailyBonusVip();
    EXPECT_TRUE(overlays.empty());
    ASSERT_TRUE(Shown("open-vip"));
    EXPECT_TRUE(At("open-vip/crest").Get<Image>()->grey());
    VipSweepController::UpdateVipSweep();
    EXPECT_FALSE(At("open-vip/crest").Get<Image>()->grey());
}

// The card's face turns to the pack's first content at its first flip, then to the next at each flip after.
TEST_F(VipSweepTest, TheCardsFirstFlipShowsThePacksFirstContent) {
    // Under a crest of its own, whose tap stands in for the buy action of the page that holds the card.
    Open(R"(<node component="VipSweepView" unlock="vip-sweep" holder="crest" icon-vip="crest">
              <image name="crest" sprite="hud/vip-crest"/>
              <include layout="rewards/vip-sweep-card" buy="VipSweepOnclick"/>
            </node>)");
    const std::vector<SweepRewardData>& contents = VipSweepModel::config->sweepRewardDatas;
    ASSERT_GE(contents.size(), 2u);
    ASSERT_NE(contents[0].amount, contents[1].amount);
    // Half-way through the first turn, the face shows what it is turning to.
    Headless::Run(0.5);
    EXPECT_EQ(Text("vip-sweep-card/face/amount"), std::to_string(contents[0].amount));
}

// Once bought, the card's mark takes its word's own width and 20 more, so the pill leaves room on both sides.
TEST_F(VipSweepTest, TheBoughtCardsMarkIsItsWordsWidthAndTwentyMore) {
    Open(R"(<node component="VipSweepView" unlock="vip-sweep" holder="crest" icon-vip="crest">
              <image name="crest" sprite="hud/vip-crest"/>
              <include layout="rewards/vip-sweep-card" buy="VipSweepOnclick"/>
            </node>)");
    VipSweepController::UpdateVipSweep();
    Headless::Run(0.1);
    ASSERT_TRUE(Shown("vip-sweep-card/applied/label"));
    Label& word = *At("vip-sweep-card/applied/label").Get<Label>();
    EXPECT_FLOAT_EQ(word.node().size().x, word.preferredWidth() + 20);
}

}  // namespace
