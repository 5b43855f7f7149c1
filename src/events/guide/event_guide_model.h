#pragma once

#include <string>
#include <vector>

#include "core/saved.h"
#include "core/types.h"
#include "engine/base/geometry.h"
#include "events/event_status.h"
#include "events/guide/event_guide_config.h"

struct EventGuideConstant {
    static constexpr const char* STATUS = "event-guide-status";
    static constexpr const char* CURRENT_TARGET = "event-guide-current-target";
    static constexpr const char* QUEST_CLAIMED = "event-guide-quest-claimed";
    static constexpr const char* BOUGHT_PREMIUM_PASS = "event-guide-bought-premium-pass";
    // Holds the end time itself, not the time left, whatever its name says.
    static constexpr const char* TIME_REMAINING = "event-guide-time-remaining";
    static constexpr const char* HINT_NEW_EVENT = "event-guide-hint-new-event";
};

// The beginner guide: a goal for each stage on the way, unlocked as the current stage reaches it; premium goals pay
// once the guide's pass is owned. Unlocking the last goal starts the closing countdown.
class EventGuideModel {
public:
    static inline const EventGuideConfig* config = nullptr;

    static inline Saved<EventStatus> eventStatus{EventGuideConstant::STATUS};
    // The highest unlocked goal. A damaged value reads clamped to the goals there are.
    static int indexQuestCurrent();
    // The claimed goals, in the order they were claimed.
    static const std::vector<int>& questClaimed() { return m_qusetClaimed(); }
    static inline Saved<bool> hasBoughtPremiumPass{EventGuideConstant::BOUGHT_PREMIUM_PASS};
    // Seconds since 1970 as decimal text; empty until the last goal unlocks.
    static inline Saved<std::string> eventEndTime{EventGuideConstant::TIME_REMAINING};
    static inline Saved<bool> hintNewEvent{EventGuideConstant::HINT_NEW_EVENT};

    // The goal that the open guide scrolls to.
    static inline int indexQuestToScroll = 0;

    static void Init(const EventGuideConfig& guideConfig) { config = &guideConfig; }

    static void UpdateEventStatus(EventStatus status);
    static void UpdateQuestCurrent();
    static void CheckToStartTimeEnd();
    static void UpdateQuestClaimed(int index);
    static void UpdateBuyPremiumPass() { hasBoughtPremiumPass.Set(true); }

    static bool QuestHasClaimed(int index);
    static bool CheckNoti();
    static bool ShowHintNewEvent();
    static void DoneShowHintNewEvent();

    static int QuestCount() { return static_cast<int>(config->questDatas.size()); }
    static const EventGuideQuestData& Quest(int index) { return config->questDatas[index]; }
    // A goal that pays now: not premium, or the pass is owned.
    static bool IsPayable(int index);
    // The lowest unlocked goal that is unclaimed and payable, or else the current one.
    static void SetIndexQuestToScroll();
    // Seconds until the end; false while the countdown has not started.
    static bool SecondsLeft(double& seconds);

    static const EventGuideRewardType* GetRewardType(EventGuideRewardPropertyType type);
    static void ShowRewardDescription(EventGuideRewardPropertyType type, Vec2 position);
    static DescriptionType DescriptionOf(EventGuideRewardPropertyType type);

private:
    static inline Saved<int> m_indexQuestCurrent{EventGuideConstant::CURRENT_TARGET};
    // Read once and cached, written back whole.
    static inline Saved<std::vector<int>> m_qusetClaimed{EventGuideConstant::QUEST_CLAIMED};
};
