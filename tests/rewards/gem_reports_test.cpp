#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "core/main_model.h"
#include "engine/time/clock.h"
#include "rewards/invite_friend/invite_friend_model.h"
#include "rewards/login7days/login7days_model.h"
#include "rewards/mailbox/mailbox_controller.h"
#include "rewards/mailbox/mailbox_model.h"
#include "services/tracking_manager.h"
#include "support/game_fixture.h"

namespace {

class GemReportsTest : public BootedGameFixture {};

long IncomeReports() {
    return std::ranges::count(TrackingManager::QueuedEventNames(), "resource_source");
}

// The shared grant books gems as pack income unless told otherwise, so each place that pays gems through it says for
// itself whether they are reported: once (sent under both play modes) where a source is named, never where none is.
TEST_F(GemReportsTest, GemsAreReportedOnlyWhereTheirPlaceNamesAnIncome) {
    MainModel::canSaveCoinAndStatsLevel = true;
    const MailBoxData notice{.id = "notice-gems",
                             .mailType = MailBoxPropertyType::Notice,
                             .rewardType = MailBoxRewardPropertyType::Gem,
                             .rewardAmount = 70};
    const MailBoxData freeMail{.id = "free-gems",
                               .mailType = MailBoxPropertyType::Free,
                               .rewardType = MailBoxRewardPropertyType::Gem,
                               .rewardAmount = 40};
    const struct {
        const char* place;
        std::function<void()> pay;
        long reports;
    } cases[] = {
        {"a notice read", [&] { MailBoxController::ReadNotice(notice, Clock::Now()); }, 0},
        {"a free mail received", [&] { MailBoxController::Receive(freeMail); }, 2},
        {"a friend's code entered", [] { InviteFriendController::EnterCode("FRIEND42"); }, 0},
        {"a seven-day gem day claimed", [] { Login7DaysModel::ClaimRewardLogin7Days(1); }, 2},
    };
    for (const auto& c : cases) {
        const double gems = MainModel::totalGem();
        const long before = IncomeReports();
        c.pay();
        EXPECT_GT(MainModel::totalGem(), gems) << c.place << " pays gems";
        EXPECT_EQ(IncomeReports() - before, c.reports) << c.place;
    }
}

}  // namespace
