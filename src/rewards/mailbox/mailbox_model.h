#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/saved.h"
#include "engine/time/date_time.h"
#include "rewards/mailbox/mailbox_config.h"
#include "rewards/reward.h"

struct MailBoxConstant {
    static constexpr const char* MAIL_DAILY_RECEIVED = "mail-box-daily-received";
    static constexpr const char* MAIL_ONE_TIME_RECEIVED = "mail-box-one-time-received";
    static constexpr const char* FLAG_FIRST_OPEN = "mail-box-first-open-today";
};

// What the mailbox holds and what was collected from it: today's daily mails, and the one-time mails and notices.
class MailBoxModel {
public:
    static inline const MailBoxConfig* config = nullptr;

    // Free and ad mails collected today.
    static inline Saved<std::vector<std::string>> mailDailyReceived{MailBoxConstant::MAIL_DAILY_RECEIVED};
    // One-time mails and notices: 0 once gone for good, else a read notice's expiry in seconds since 1970. Kept in 64
    // bits: a 32-bit count of those seconds ends in January 2038, and a notice read after it would expire at once.
    static inline Saved<OrderedMap<std::string, int64_t>> mailOneTimeReceived{MailBoxConstant::MAIL_ONE_TIME_RECEIVED};
    // Set (kept as 1) once the mailbox was closed today; until then every mail is marked new.
    static inline Saved<bool> flagFirstOpen{MailBoxConstant::FLAG_FIRST_OPEN};

    static void Init(const MailBoxConfig& mailConfig) { config = &mailConfig; }

    static void UpdateMailDailyReceived(const std::string& id);
    static void UpdateMailOneTimeReceived(const std::string& id, int64_t value);
    static void RenewAllMailDaily();
    static void UpdateFirstOpen();

    static const MailBoxRewardType* GetRewardType(MailBoxRewardPropertyType type);

    // The remote switch: a mail that waits for it is on while the remote text holds its id anywhere.
    static bool IsSwitchedOn(const MailBoxData& mail);
    static bool IsUnlocked(const MailBoxData& mail);
    static bool IsDailyReceived(const std::string& id);
    static std::optional<int64_t> OneTimeRecord(const std::string& id);
    // A read notice whose time is up.
    static bool IsExpired(const MailBoxData& mail, DateTime now);
    // Whether the mail is listed now; an expired notice is not.
    static bool IsListed(const MailBoxData& mail, DateTime now);

    // 0 while a free, one-time or unread notice mail waits, 1 while only an ad mail waits, else -1.
    static int CheckNoti();

    // What a mail of this kind pays, as one reward line; none for None and unknown kinds.
    static std::optional<Reward> RewardOf(MailBoxRewardPropertyType type, int amount);
};
