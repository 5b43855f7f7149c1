#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "engine/app/headless.h"
#include "engine/time/clock.h"
#include "quests/main/quest_model.h"
#include "relics/magic_items/magic_item_model.h"
#include "rewards/mailbox/mailbox_controller.h"
#include "rewards/mailbox/mailbox_model.h"
#include "rewards/mailbox/views/mailbox_detail.h"
#include "services/remote_config.h"
#include "services/system_controller.h"
#include "support/hud_fixture.h"

namespace {

constexpr double DAY = 86'400;

class MailBoxTest : public HudFixture {
protected:
    static const MailBoxData& Mail(std::string_view id) {
        for (const MailBoxData& mail : MailBoxModel::config->mailDatas) {
            if (mail.id == id) return mail;
        }
        throw std::runtime_error("no mail " + std::string(id));
    }
    static bool Listed(std::string_view id) {
        for (const MailBoxData* mail : MailBoxController::ListMails(Clock::Now())) {
            if (mail->id == id) return true;
        }
        return false;
    }
};

// A one-time mail pays once for good; a daily one pays once a day and comes back with the roll-over, across
// restarts; a mail of no kind is listed and pays nothing.
TEST_F(MailBoxTest, OnceForGoodAndDailyAfterTheRollOver) {
    MainModel::totalGem.Set(0);
    ASSERT_TRUE(Listed("mail-welcome"));
    MailBoxController::Receive(Mail("mail-welcome"));
    MailBoxController::Receive(Mail("mail-daily-gems"));
    EXPECT_EQ(MainModel::totalGem(), 350);
    EXPECT_EQ(SavedText(MailBoxConstant::MAIL_DAILY_RECEIVED), "mail-daily-gems");
    EXPECT_EQ(SavedText(MailBoxConstant::MAIL_ONE_TIME_RECEIVED), "mail-welcome:0");

    Restart(3600);
    EXPECT_FALSE(Listed("mail-welcome"));
    EXPECT_FALSE(Listed("mail-daily-gems")) << "the same day";

    Restart(DAY);
    EXPECT_FALSE(Listed("mail-welcome")) << "gone for good";
    EXPECT_TRUE(Listed("mail-daily-gems"));
    EXPECT_EQ(SavedText(MailBoxConstant::MAIL_DAILY_RECEIVED), "");
    MailBoxController::Receive(Mail("mail-daily-gems"));
    EXPECT_EQ(MainModel::totalGem(), 400);

    const MailBoxData none{.id = "nothing", .mailType = MailBoxPropertyType::None};
    MailBoxController::Receive(none);
    EXPECT_EQ(MainModel::totalGem(), 400);
    EXPECT_FALSE(MailBoxModel::IsDailyReceived("nothing"));
}

// The mark that the mailbox was closed today is kept as 1, and 0 after the roll-over; only a 1 clears the new marks.
TEST_F(MailBoxTest, TheClosedTodayMarkIsKeptAsOneOrZero) {
    MailBoxModel::UpdateFirstOpen();
    EXPECT_EQ(SavedText(MailBoxConstant::FLAG_FIRST_OPEN), "1");
    MailBoxController::RenewAllMailDaily();
    EXPECT_EQ(SavedText(MailBoxConstant::FLAG_FIRST_OPEN), "0");
    for (const auto& [text, set] : {std::pair{"1", true}, {"2", false}, {"True", false}}) {
        SetSavedText(MailBoxConstant::FLAG_FIRST_OPEN, text);
        EXPECT_EQ(MailBoxModel::flagFirstOpen(), set) << text;
    }
}

// An ad mail pays only for a watched video, once, or at once while the game is ad-free.
TEST_F(MailBoxTest, AnAdMailPaysAfterItsVideoOrAtOnceWhenAdFree) {
    Open(R"(<include layout="services/services"/>)");
    SystemController::InitAds();
    Headless::Run(0.2);
    MainModel::totalGem.Set(0);
    EXPECT_EQ(MailBoxController::AdPlacement(MailBoxRewardPropertyType::BossRushTicket),
              "WATCH_AD_MAIL_BOSSRUSHTICKET");
    MailBoxController::Receive(Mail("mail-ad-gems"));
    Headless::Run(1);
    EXPECT_EQ(MainModel::totalGem(), 0) << "the video runs";
    Headless::Run(3);
    EXPECT_EQ(MainModel::totalGem(), 150);
    EXPECT_TRUE(MailBoxModel::IsDailyReceived("mail-ad-gems"));
    EXPECT_FALSE(Listed("mail-ad-gems"));

    MailBoxController::RenewAllMailDaily();
    MainModel::RemoveAdForever();
    MailBoxController::Receive(Mail("mail-ad-gems"));
    EXPECT_EQ(MainModel::totalGem(), 300);
}

// A notice pays on its first reading, even a magic box, stays listed until its time is up, and is then gone, also
// when nobody looked at the list meanwhile.
// The same after January 2038, when the seconds since 1970 no longer fit in 32 bits.
TEST_F(MailBoxTest, ANoticePaysOnceWhenReadAndExpires) {
    for (const DateTime when : {StartTime(), DateTime{2040, 3, 1, 12}}) {
        SCOPED_TRACE(when.Format("yyyy"));
        Clock::Fix(when);
        MailBoxModel::mailOneTimeReceived.Set({});
        const MailBoxData notice = Mail("mail-notice-fen");
        const size_t items = MagicItemModel::newItemDatas.size();
        // The reading is booked, and the detail greys its button, before anything is paid.
        bool bookedFirst = false;
        ASSERT_TRUE(MailBoxController::ReadNotice(notice, Clock::Now(), {}, [&] {
            bookedFirst = MailBoxModel::OneTimeRecord(notice.id) && MagicItemModel::newItemDatas.size() == items;
        }));
        EXPECT_TRUE(bookedFirst);
        EXPECT_EQ(MagicItemModel::newItemDatas.size(), items + 5);
        EXPECT_FALSE(MailBoxController::ReadNotice(notice, Clock::Now())) << "read again";
        EXPECT_EQ(MagicItemModel::newItemDatas.size(), items + 5);
        const int64_t expiry = *MailBoxModel::OneTimeRecord(notice.id);
        EXPECT_EQ(DateTime::FromEpochSeconds(static_cast<double>(expiry)),
                  Clock::Now().AddSeconds(MailBoxModel::config->timeRemaining));

        Restart(MailBoxModel::config->timeRemaining - 20);
        EXPECT_TRUE(Listed(notice.id));
        Restart(20);
        EXPECT_FALSE(Listed(notice.id));
        EXPECT_EQ(MailBoxModel::OneTimeRecord(notice.id), 0);
    }
}

// A notice read with the clock an hour back is kept its whole time from the moment it was really read.
TEST_F(MailBoxTest, ANoticeReadWithTheClockSetBackIsKeptItsWholeTime) {
    Open(R"(<include layout="rewards/mailbox"/>)");
    const MailBoxData& notice = Mail("mail-notice-fen");
    const DateTime read = Clock::Latest();
    Clock::Advance(-3600);
    At("detail").Get<MailBoxDetail>()->Open(notice, MailBoxModel::GetRewardType(notice.rewardType));
    Headless::Run(0.5);
    Tap("detail/receive");
    Clock::Advance(3600);
    const std::optional<int64_t> expiry = MailBoxModel::OneTimeRecord(notice.id);
    ASSERT_TRUE(expiry);
    EXPECT_NEAR(static_cast<double>(*expiry), read.epochSeconds() + MailBoxModel::config->timeRemaining, 2);
}

// Rows and the notice's detail show the reward icon at its own size; a notice read in its detail turns its button
// grey and shows its time left, and says no more there.
TEST_F(MailBoxTest, IconsAtTheirOwnSizeAndAReadNoticeSaysItsTimeLeft) {
    MailBoxModel::mailOneTimeReceived.Set({});
    QuestModel::totalQuestCompleted.Set(50);
    Open(R"(<include layout="rewards/mailbox"/>)");
    Headless::Run(0.2);
    const Node& rows = At("mails/content");
    ASSERT_GE(rows.childCount(), 1u);
    for (const auto& row : rows.children()) {
        const Image& icon = *row->Find("reward/icon")->Get<Image>();
        EXPECT_EQ(icon.node().size(), icon.nativeSize()) << row->name();
    }

    const MailBoxData& notice = Mail("mail-notice-fen");
    At("detail").Get<MailBoxDetail>()->Open(notice, MailBoxModel::GetRewardType(notice.rewardType));
    Headless::Run(0.5);
    const Image& icon = *At("detail/reward/icon").Get<Image>();
    EXPECT_EQ(icon.node().size(), icon.nativeSize());
    Tap("detail/receive");
    Headless::Run(0.5);
    EXPECT_TRUE(Shown("detail/expires"));
    std::vector<std::string> texts;
    const auto gather = [&](const auto& self, const Node& node) -> void {
        if (!node.activeInScene()) return;
        if (Label* label = node.Get<Label>()) texts.push_back(label->plainText());
        for (const auto& child : node.children()) self(self, *child);
    };
    gather(gather, At("detail"));
    EXPECT_EQ(std::ranges::count(texts, GameUtils::GetLocalizedValueByKey("MAIL_READ")), 0);
}

// With every mail collected the mailbox shows its empty line, and nothing beside it.
TEST_F(MailBoxTest, AnEmptyMailboxShowsItsLineAlone) {
    for (const MailBoxData& mail : MailBoxModel::config->mailDatas) {
        mail.mailType == MailBoxPropertyType::Once || mail.mailType == MailBoxPropertyType::Notice
            ? MailBoxModel::UpdateMailOneTimeReceived(mail.id, 0)
            : MailBoxModel::UpdateMailDailyReceived(mail.id);
    }
    Open(R"(<include layout="rewards/mailbox"/>)");
    Headless::Run(0.2);
    EXPECT_EQ(At("mails/content").childCount(), 0u);
    ASSERT_TRUE(Shown("empty"));
    int shown = 0;
    for (const auto& child : At("empty").children()) shown += child->activeInScene() ? 1 : 0;
    EXPECT_EQ(shown, 1) << "the line alone";
}

// Remote mails are switched on by any text that holds their id; the badge prefers free mails, then ad mails, and
// gives up at the first locked ad mail.
TEST_F(MailBoxTest, RemoteSwitchAndBadge) {
    RemoteConfig::activeMailRemoteConfig = "";
    EXPECT_FALSE(Listed("mail-festival"));
    RemoteConfig::activeMailRemoteConfig = "xmail-festival-2,other";
    EXPECT_TRUE(Listed("mail-festival")) << "an id inside another one counts";

    EXPECT_EQ(MailBoxModel::CheckNoti(), 0);
    for (const MailBoxData* mail : MailBoxController::ListMails(Clock::Now())) {
        if (mail->mailType == MailBoxPropertyType::Notice)
            MailBoxController::ReadNotice(*mail, Clock::Now());
        else if (mail->mailType != MailBoxPropertyType::Ads)
            MailBoxController::Receive(*mail);
    }
    EXPECT_EQ(MailBoxModel::CheckNoti(), 1) << "only the ad mail waits";
    MailBoxController::UpdateMailDailyReceived("mail-ad-gems");
    EXPECT_EQ(MailBoxModel::CheckNoti(), -1) << "the next ad mail is locked";
    QuestModel::SetQuestCompleted(30);
    EXPECT_EQ(MailBoxModel::CheckNoti(), 0) << "the daily ticket unlocked too";
}

// The envelope's badge is told again at a quest or stage completion and when the mailbox closes; the daily mails
// that a new day brings back show on it at the next of those.
TEST_F(MailBoxTest, TheBadgeFollowsProgressAndTheMailboxClosing) {
    QuestModel::SetQuestCompleted(20);
    Open(R"(<include layout="rewards/mailbox-button"/>)");
    ASSERT_TRUE(Shown("open-mailbox"));
    EXPECT_TRUE(Shown("open-mailbox/noti-free"));

    for (const MailBoxData* mail : MailBoxController::ListMails(Clock::Now())) {
        if (mail->mailType == MailBoxPropertyType::Notice)
            MailBoxController::ReadNotice(*mail, Clock::Now());
        else if (mail->mailType == MailBoxPropertyType::Ads)
            MailBoxController::UpdateMailDailyReceived(mail->id);
        else
            MailBoxController::Receive(*mail);
    }
    GameController::CloseSecondZonePopup(SecondZonePopupType::MailBox, false);
    Headless::Step();
    EXPECT_FALSE(Shown("open-mailbox/noti-free"));
    EXPECT_FALSE(Shown("open-mailbox/noti-ad"));

    MailBoxController::RenewAllMailDaily();
    Headless::Step();
    EXPECT_FALSE(Shown("open-mailbox/noti-free")) << "the new day alone";
    GameController::StageCompleted();
    Headless::Step();
    EXPECT_TRUE(Shown("open-mailbox/noti-free"));
}

TEST_F(MailBoxTest, TableRefusesDuplicateIdsAndMissingIcons) {
    const auto read = [](std::string_view mails, std::string_view types) {
        MailBoxConfig config;
        config.Read(DataNode::Parse(std::string(R"({"timeRemaining": 60, "rewardTypes": [)") + std::string(types) +
                                    R"(], "mailDatas": [)" + std::string(mails) + "]}"));
    };
    const std::string gem = R"({"rewardType": "Gem", "icon": "resources/gem"})";
    const std::string a =
        R"({"id": "a", "mailType": "Free", "rewardType": "Gem", "localeTitleKey": "MAIL_DAILY_GEMS_TITLE"})";
    EXPECT_NO_THROW(read(a, gem));
    EXPECT_ANY_THROW(read(a + "," + a, gem));
    EXPECT_ANY_THROW(read(a, ""));
}

}  // namespace
