#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/scene/object.h"
#include "engine/time/date_time.h"
#include "rewards/mailbox/mailbox_config.h"

// Collecting mails: records each one as it pays, and tells the mailbox's rows what changed.
class Node;

class MailBoxController {
public:
    static inline Event<std::string> updateMailDailyReceivedEvent;
    static inline Event<std::string, int64_t> updateMailOneTimeReceivedEvent;
    static inline Event<> renewAllMailEvent;
    static inline Event<> delReadEvent;
    static inline Event<> receiveAllEvent;

    static void UpdateMailDailyReceived(const std::string& id);
    static void UpdateMailOneTimeReceived(const std::string& id, int64_t value);
    // A new day: the daily mails come back and every mail is new again.
    static void RenewAllMailDaily();
    static void DelRead();
    static void ReceiveAll();

    // Whether the mail is listed now; a notice whose time is up is forgotten for good on the way. Kept here rather
    // than in the mailbox popup, whose opening walks the mails through this one by one, so that the listing runs
    // without a screen.
    static bool ListMail(const MailBoxData& mail, DateTime now);
    // The mails listed now, in the table's order.
    static std::vector<const MailBoxData*> ListMails(DateTime now);

    // Collects a one-time, daily or ad mail as its receive button does: an ad mail pays only after its video,
    // unless the game is ad-free. Notices are read instead; None mails do nothing.
    // The icons of gems and tickets fly from `origin`, when it is given; `claimSound` plays as the mail pays.
    static void Receive(const MailBoxData& mail, Ref<Node> origin = {}, std::string claimSound = {});
    // Reads a notice: the first reading books its expiry and pays gems or tickets; later readings do nothing.
    // Kept here rather than in the notice's detail, whose read button does this, so that reading runs without a
    // screen.
    // `booked` runs between the booking and the pay. Returns whether it paid.
    static bool ReadNotice(const MailBoxData& mail, DateTime now, Ref<Node> origin = {},
                           const std::function<void()>& booked = {});
    // The placement of a mail's video: WATCH_AD_MAIL_ and its reward kind in capitals.
    static std::string AdPlacement(MailBoxRewardPropertyType type);

private:
    // What a row pays (`GetReward`), kept here with the receiving: a video may end after its row is gone.
    static void Pay(const MailBoxData& mail, const Ref<Node>& origin);
};
