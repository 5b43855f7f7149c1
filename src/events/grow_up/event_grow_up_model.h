#pragma once

#include "core/saved.h"
#include "core/types.h"
#include "engine/base/geometry.h"
#include "events/event_status.h"
#include "events/grow_up/event_grow_up_config.h"

struct EventGrowUpConstant {
    static constexpr const char* PROGRESS_QUESTS = "event-grow-up-progress-quests";
    static constexpr const char* CURRENT_QUEST = "event-grow-up-current-quest";
    static constexpr const char* STATUS = "event-grow-up-status";
    static constexpr const char* HINT_NEW_EVENT = "event-grow-up-hint-new-event";
};

// The grow-up chain: its status, the current quest, and the progress of each kind of quest, which later quests of
// the same kind carry on from.
class EventGrowUpModel {
public:
    static inline const EventGrowUpConfig* config = nullptr;

    // The current quest's index; the number of quests once the chain is finished. A damaged value reads clamped.
    static int indexQuestCurrent();
    static inline Saved<EventStatus> eventStatus{EventGrowUpConstant::STATUS};
    static inline Saved<bool> hintNewEvent{EventGrowUpConstant::HINT_NEW_EVENT};

    static void Init(const EventGrowUpConfig& growUpConfig);

    // Progress counts only while the chain runs, and only for a kind that a quest from the current one on asks for.
    static void UpdateProgressQuest(EventGrowUpQuestPropertyType kind, int amount);
    static void UpdateQuestCompleted();
    static void UpdateEventStatus(EventStatus status) { eventStatus.Set(status); }

    // The current quest is reached and waits to be claimed.
    static bool CheckNoti();
    static bool ShowHintNewEvent();
    static void DoneShowHintNewEvent() { hintNewEvent.Set(true); }

    static int GetProgressQuest(EventGrowUpQuestPropertyType kind);
    // None when the chain is finished.
    static const EventGrowUpQuestData* CurrentQuest();
    static const EventGrowUpQuestType* GetQuestType(EventGrowUpQuestPropertyType kind);
    static const EventGrowUpRewardType* GetRewardType(EventGorwUpRewardPropertyType kind);
    static void ShowRewardDescription(EventGorwUpRewardPropertyType kind, Vec2 position);
    // The resource that a reward kind pays and flies; Coin for None.
    static ResourceType ResourceOf(EventGorwUpRewardPropertyType kind);

private:
    static inline Saved<int> m_indexQuestCurrent{EventGrowUpConstant::CURRENT_QUEST};
    // Kind → progress, read once and cached.
    static inline Saved<OrderedMap<int, int>> m_progressQuests{EventGrowUpConstant::PROGRESS_QUESTS};
};
