#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/saved.h"
#include "events/diary/event_diary_config.h"

struct EventDiaryConstant {
    static constexpr int LIMIT_TAB_DAYS = 7;
    static constexpr const char* PROCESS_OF_QUESTS = "event-diary-process-of-quests";
    static constexpr const char* QUEST_COMPLETED = "event-diary-quest-completed";
    static constexpr const char* REWARD_BONUS_STATUS = "event-diary-reward-bonus-status";
    static constexpr const char* START_TIME = "event-diary-start-time";
    static constexpr const char* END_TIME = "event-diary-end-time";
};

// Day → kind (its number as text) → progress.
using DiaryProgress = OrderedMap<int, OrderedMap<std::string, int>>;

// The diary's own form of its progress, "0:1-2,2-305;1:1-1". Reading throws MalformedText.
struct DiaryProgressCodec {
    static std::string ToString(const DiaryProgress& progress);
    template <class T>
    static T FromString(std::string_view text) {
        return Read(text);
    }
    static DiaryProgress Read(std::string_view text);
};

// The seven-day diary: a list of quests for each of seven days, opened one UTC day after another from the first
// look at it, for thirty days. Progress is counted per day and kind, never per quest.
class EventDiaryModel {
public:
    static inline const EventDiaryConfig* config = nullptr;

    static inline Saved<DiaryProgress, DiaryProgressCodec> m_processOfQuests{EventDiaryConstant::PROCESS_OF_QUESTS};
    static inline Saved<OrderedMap<int, std::vector<std::string>>> m_questsCompleted{
        EventDiaryConstant::QUEST_COMPLETED};
    static inline Saved<OrderedMap<int, int>> m_rewardBonusStatus{EventDiaryConstant::REWARD_BONUS_STATUS};
    // Seconds since 1970 as text; empty until the diary has been opened once.
    static inline Saved<std::string> startTime{EventDiaryConstant::START_TIME};
    static inline Saved<std::string> endTime{EventDiaryConstant::END_TIME};

    // The tab on show; the popup starts it at -1.
    static inline int currentTabDayIndex = -1;

    static void Init(const EventDiaryConfig& diaryConfig);

    static bool HasEvent();
    static int DaysPassed() { return daysPassed; }
    static void SetDaysPassed(int days) { daysPassed = days; }
    static void UpdateDaysPassed();
    // Opens the diary for thirty days from now, unless it has been opened before. True when it began. The popup's
    // UpdateEndTimeEvent begins the diary through this, which stays beside the times it writes because the roll-over
    // and the event manager's tests begin a diary with no popup.
    static bool BeginEvent();
    static double SecondsLeft();

    static void UpdateProcessQuest(EventDiaryQuestPropertyType kind, int amount);
    static void UpdateQuestComppleted(int day, const std::string& id);
    static bool GetQuestStatus(int day, const std::string& id);
    // On the day on show.
    static int GetProcessQuest(const std::string& kind);
    static const EventDiaryQuestType* GetQuestType(EventDiaryQuestPropertyType kind);
    // The quests of day 0 to 6, in the table's order.
    static std::vector<const DayDiaryQuestData*> DayQuests(int day);

    static bool CheckHasRewardTabDay(int day);
    static bool CheckNotiEvent();
    static bool ShowHintNewEvent() { return endTime().empty(); }

    static int totalQuestCompleted();
    static int GetRewardBonusStatus(int index);
    static void UpdateRewardBonusStatus(int index, int status);
    // Bonus i opens at 10 (i + 1) claimed quests.
    static bool IsBonusReached(int index) { return totalQuestCompleted() / 10 > index; }

    // Claims every claimable quest of the open days; the number claimed.
    static int ReceiveAll();

    static void UpdateStartTimeEvent(const std::string& text) { startTime.Set(text); }
    static void UpdateEndTimeEvent(const std::string& text) { endTime.Set(text); }

private:
    static void RefreshDay();
    static void Report(EventDiaryQuestPropertyType kind, int amount);

    static inline int daysPassed = 0;
};
