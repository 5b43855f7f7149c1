#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/saved.h"
#include "core/types.h"
#include "engine/base/geometry.h"
#include "engine/time/date_time.h"
#include "events/event_status.h"
#include "events/login/event_login_config.h"
#include "rewards/reward.h"

struct EventLoginConstant {
    static constexpr const char* EVENT_LOGIN_TIMES = "event-login-times";
    static constexpr const char* EVENT_LOGIN_CLAIM_CURRENT_DAY = "event-login-claim-current_day";
    static constexpr const char* EVENT_LOGIN_SEASON_NAME_CURRENT = "event-login-season-name-current";
    static constexpr const char* EVENT_LOGIN_HINT_NEW_EVENT = "event-login-hint-new-event";
    static constexpr const char* EVENT_LOGIN_STATUS = "event-login-status";
    static constexpr int EVENT_LOGIN_LIMIT_LOGIN_DAYS = 21;
    // How long a season runs from its start date.
    static constexpr int EVENT_LOGIN_SEASON_DAYS = 30;
};

// The three-week login calendar: a season taken from the remote schedule, one claim a UTC day up to 21, and three
// boxes that the count of claimed days reaches.
class EventLoginModel {
public:
    static inline const EventLoginDataConfig* dataConfig = nullptr;
    // The running season's table, or none.
    static inline const EventLoginSeasonConfig* seasonConfig = nullptr;
    static inline bool IsValidEvent = false;
    // The running season's end while IsValidEvent holds.
    static inline DateTime dateEndEvent;
    // What the last claim paid, until the popup's OK has shown it.
    static inline std::optional<EventLoginDayData> currentDayData;
    static inline std::vector<CumulativeRewardData> currentCumulativeRewards;

    static inline Saved<int> storedLoginTimes{EventLoginConstant::EVENT_LOGIN_TIMES};
    static inline Saved<bool> isReadyClaim{EventLoginConstant::EVENT_LOGIN_CLAIM_CURRENT_DAY};
    static inline Saved<std::string> seasonNameCurrent{EventLoginConstant::EVENT_LOGIN_SEASON_NAME_CURRENT};
    static inline Saved<bool> hintNewEvent{EventLoginConstant::EVENT_LOGIN_HINT_NEW_EVENT};
    static inline Saved<EventStatus> eventStatus{EventLoginConstant::EVENT_LOGIN_STATUS};

    static void Init(const EventLoginDataConfig& config) { dataConfig = &config; }

    // Days claimed in the current season, 0 to 21 whatever the save holds.
    static int loginTimes();
    static bool EventDone() { return loginTimes() > EventLoginConstant::EVENT_LOGIN_LIMIT_LOGIN_DAYS - 1; }

    // Finds the running season in the schedule, and starts its progress anew when it is not the one saved.
    static void UpdateEventIsValid();
    static void RenewLoginDay();
    // Books the claim of the day that waits and pays it, with the box it reaches, all at once; false when no claim
    // waits or no season runs.
    static bool ClaimRewardLoginDay();
    static void CloseEvent();
    // Seconds to the running season's end, never more than a season's length: a clock set back before its start
    // does not stretch it.
    static double SecondsLeft();
    static void UpdateEventStatus(EventStatus status) { eventStatus.Set(status); }

    static bool ShowHintNewEvent();
    static void DoneShowHintNewEvent();

    // The day of the running season that a claim count from 1 to 21 stands for (1 is the first day).
    static const EventLoginDayData& GetDay(int claimNumber);
    // The box that the claim bringing the count to that number pays: 3, 7 and 10 pay the three boxes.
    static int BoxIndexOfClaim(int claimNumber);
    static const EventLoginReward* GetRewardDataWithType(EventLoginRewardType type);

    // What a reward pays, as the shared grant reads it; summon boxes are left out, as they queue on their own.
    static std::vector<Reward> RewardsOf(EventLoginRewardType type, int amount);
    static void GetReward(EventLoginRewardType type, int amount);
    // The coins that a number of hours of idle gold pays: the stage's coins a minute, times the hours, times 60, times
    // the absence bonus.
    static double IdleGoldCoins(int hours);
    static std::optional<BoxSummonType> SummonBoxOf(EventLoginRewardType type);
    static DescriptionType DescriptionOf(EventLoginRewardType type);
    static void ShowRewardDescription(EventLoginRewardType type, Vec2 worldPosition);
};
