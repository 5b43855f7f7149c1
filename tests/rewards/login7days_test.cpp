#include <fmt/format.h>

#include "core/main_model.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/app/headless.h"
#include "engine/assets/data_node.h"
#include "engine/skeleton/skeleton.h"
#include "engine/time/clock.h"
#include "equipment/items/gear_config.h"
#include "heroes/roster/character_model.h"
#include "quests/main/quest_model.h"
#include "rewards/login7days/login7days_controller.h"
#include "rewards/login7days/login7days_model.h"
#include "support/hud_fixture.h"

namespace {

constexpr double DAY = 86'400;

class Login7DaysTest : public BootedGameFixture {};

// Each UTC day with a start makes one day ready; a claim pays it once, a missed week only delays the next, and the
// track stops after the hero.
TEST_F(Login7DaysTest, OneDayAStartUntilTheHero) {
    ASSERT_TRUE(Login7DaysModel::isRewardReady());
    EXPECT_EQ(SavedText(Login7DaysConstant::USER_DATA_CLAIM_CURRENT_DAY), "1");
    Login7DaysController::ClaimRewardLogin7Days();
    EXPECT_EQ(Login7DaysModel::currentLogin(), 1);
    EXPECT_FALSE(Login7DaysModel::isRewardReady());
    EXPECT_EQ(SavedText(Login7DaysConstant::USER_DATA_CLAIM_CURRENT_DAY), "0");
    EXPECT_EQ(MainModel::GetEquippableItemAmount("weapon-05"), 5);
    EXPECT_GT(Bonus(StatsSource::Weapon, PlayerStats::ATK), 0) << "the first copy books its owned effect";

    Restart(3600);
    EXPECT_FALSE(Login7DaysModel::isRewardReady()) << "a second start on the same day";

    Restart(7 * DAY);
    ASSERT_TRUE(Login7DaysModel::isRewardReady());
    Login7DaysController::ClaimRewardLogin7Days();
    EXPECT_EQ(Login7DaysModel::currentLogin(), 2) << "no catch-up";
    EXPECT_EQ(MainModel::totalGem(), 300);

    for (int day = 3; day <= 7; ++day) {
        Restart(DAY);
        Login7DaysController::ClaimRewardLogin7Days();
    }
    EXPECT_EQ(Login7DaysModel::currentLogin(), 7);
    EXPECT_EQ(MainModel::totalGem(), 1800);
    EXPECT_TRUE(CharacterModel::IsCharacterCollected("character-5"));

    Restart(DAY);
    EXPECT_FALSE(Login7DaysModel::isRewardReady());
    EXPECT_EQ(Login7DaysModel::currentLogin(), 7);
}

TEST_F(Login7DaysTest, TableNeedsSevenDaysAndNamedRewards) {
    const auto read = [](std::string_view json) {
        Login7DaysConfig config;
        config.Read(DataNode::Parse(json));
    };
    EXPECT_ANY_THROW(read(R"({"login7DaysDatas": []})"));
    const std::string gem = R"({"loginDay": "Day1", "reward": "Gem", "rewardAmount": 5},)";
    std::string six;
    for (int i = 0; i < 6; ++i) six += gem;
    EXPECT_ANY_THROW(read(R"({"login7DaysDatas": [)" + six + R"({"loginDay": "Day7", "reward": "Hero"}]})"));
    EXPECT_ANY_THROW(read(R"({"login7DaysDatas": [{"loginDay": "Day1", "reward": "Weapon", "rewardAmount": 5}]})"));
    // A first day of this many gems, then five days of gems and the hero.
    const auto track = [&](int gems) {
        return fmt::format(R"({{"login7DaysDatas": [{{"loginDay": "Day1", "reward": "Gem", "rewardAmount": {}}},)",
                           gems) +
               six.substr(gem.size()) + R"({"loginDay": "Day7", "reward": "Hero", "heroId": "character-5"}]})";
    };
    EXPECT_NO_THROW(read(track(0))) << "a day of no gems";
    EXPECT_ANY_THROW(read(track(-5)));
    EXPECT_NO_THROW(read(R"({"login7DaysDatas": [)" + six +
                         R"({"loginDay": "Day7", "reward": "Hero", "heroId": "character-5"}]})"));

    // The shipped weapon days name weapons of the catalogue.
    for (const Login7DaysData& day : Login7DaysModel::config->login7DaysDatas) {
        if (day.reward == LoginReward::Weapon)
            EXPECT_NE(ConfigLoader::instance().gearConfig->GetWeapon(day.weaponId), nullptr) << day.weaponId;
    }
}

class Login7DaysViewTest : public HudFixture {};

// The panel marks the day just claimed, also when the claim comes after a midnight passed with the panel built.
TEST_F(Login7DaysViewTest, AClaimAfterMidnightMarksItsOwnDay) {
    QuestModel::SetQuestCompleted(12);
    Open(R"(<include layout="rewards/login-7-days"/>)");
    // What the event manager does as the game scene starts.
    Login7DaysController::EventLogin7Days();
    Headless::Run(5);
    ASSERT_EQ(Login7DaysModel::currentLogin(), 1) << "claimed as the game scene starts";
    ASSERT_TRUE(Shown("login-7-days/days/day-1/mark"));
    Tap("login-7-days/ok");
    Headless::Run(1);
    ASSERT_FALSE(Shown("login-7-days/panel"));

    Clock::Advance(DAY);
    Login7DaysController::RenewLogin7Days();
    Headless::Run(5);
    EXPECT_EQ(Login7DaysModel::currentLogin(), 2);
    EXPECT_TRUE(Shown("login-7-days/days/day-2/mark"));
    EXPECT_FALSE(Shown("login-7-days/days/day-3/mark"));
}

// The back key closes in mid-claim; the reveal goes on behind it, so the day is marked when the panel is opened
// again, and nothing is paid twice.
TEST_F(Login7DaysViewTest, TheBackKeyInMidClaimClosesAndTheDayIsStillMarked) {
    QuestModel::SetQuestCompleted(12);
    Open(R"(<include layout="rewards/login-7-days"/>)");
    Headless::Run(1);
    EXPECT_EQ(Login7DaysModel::currentLogin(), 0) << "the view claims nothing of itself as it starts";
    for (const double inClaim : {0.2, 2.5}) {
        Login7DaysModel::isRewardReady.Set(true);
        Login7DaysController::EventLogin7Days();
        Headless::Run(inClaim);
        ASSERT_TRUE(Shown("login-7-days/panel")) << inClaim;
        UIStackManager::PeekPopup();
        EXPECT_FALSE(Shown("login-7-days/panel")) << inClaim;
        Headless::Run(5);
        EXPECT_FALSE(Shown("login-7-days/panel")) << inClaim;
    }
    EXPECT_EQ(Login7DaysModel::currentLogin(), 2);
    EXPECT_EQ(MainModel::totalGem(), 300);

    Login7DaysController::ShowLogin7Days();
    Headless::Run(1);
    for (const char* day : {"day-1", "day-2"}) {
        EXPECT_TRUE(Shown(fmt::format("login-7-days/days/{}/mark", day))) << day;
        EXPECT_TRUE(Shown(fmt::format("login-7-days/days/{}/done", day))) << day;
    }
    EXPECT_FALSE(Shown("login-7-days/days/day-3/mark"));
    Tap("login-7-days/ok");
    EXPECT_FALSE(Shown("login-7-days/panel"));
    EXPECT_EQ(Login7DaysModel::currentLogin(), 2);
    EXPECT_EQ(MainModel::totalGem(), 300);
}

// A cell reads its day, its picture and its description, nothing more; a claimed day is veiled in black.
TEST_F(Login7DaysViewTest, TheCellsShowTheirDescriptionsAndAClaimVeilsItsDayInBlack) {
    QuestModel::SetQuestCompleted(12);
    Login7DaysModel::currentLogin.Set(1);
    Open(R"(<include layout="rewards/login-7-days"/>)");
    Login7DaysController::ShowLogin7Days();
    Headless::Run(1);
    EXPECT_EQ(Text("login-7-days/days/day-2/gem-display/description"), "300 gems");
    EXPECT_EQ(Text("login-7-days/days/day-3/item-display/description"), "5 copies");
    EXPECT_EQ(At("login-7-days/days").FindDescendant("amount"), nullptr);
    const auto veil = [](const char* day) {
        return At(fmt::format("login-7-days/days/{}/mark", day)).Get<Image>()->color();
    };
    EXPECT_EQ(veil("day-1"), Color(0, 0, 0, 100.0f / 255));
    Tap("login-7-days/ok");

    // The button stays as it was left: shown, though it closes nothing until the claim has been shown.
    Login7DaysModel::isRewardReady.Set(true);
    Login7DaysController::EventLogin7Days();
    Headless::Run(1);
    EXPECT_TRUE(Shown("login-7-days/ok"));
    Tap("login-7-days/ok");
    EXPECT_TRUE(Shown("login-7-days/panel"));
    Headless::Run(3);
    EXPECT_EQ(veil("day-2"), Color(0, 0, 0, 100.0f / 255));
    Tap("login-7-days/ok");
    EXPECT_FALSE(Shown("login-7-days/panel"));
}

TEST_F(Login7DaysViewTest, AFinishedTrackVeilsEveryDayTheHerosToo) {
    QuestModel::SetQuestCompleted(12);
    Login7DaysModel::currentLogin.Set(7);
    Open(R"(<include layout="rewards/login-7-days"/>)");
    Login7DaysController::ShowLogin7Days();
    Headless::Run(1);
    EXPECT_TRUE(Shown("login-7-days/days/day-6/mark"));
    EXPECT_TRUE(Shown("login-7-days/day-seven/mark"));
    EXPECT_TRUE(Shown("login-7-days/day-seven/done"));
}

// The seventh day's hero wears its own skin alone, without its weapon, and stands in its idle.
TEST_F(Login7DaysViewTest, TheHeroOfTheSeventhDayWearsItsSkinAlone) {
    QuestModel::SetQuestCompleted(12);
    Open(R"(<include layout="rewards/login-7-days"/>)");
    Login7DaysController::ShowLogin7Days();
    Headless::Run(1);
    const Skeleton& figure = *At("login-7-days/day-seven/character/hero").Get<Skeleton>();
    EXPECT_EQ(figure.skins(), std::vector<std::string>{"bramble"});
    EXPECT_EQ(figure.animationName(), "idle");
}

}  // namespace
