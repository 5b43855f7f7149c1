#pragma once

#include <string>

#include "engine/base/event.h"
#include "events/diary/event_diary_config.h"

class RewardProgressItem;

// The kinds of reward that the diary's reveal shows.
NAMED_ENUM(TypePopupReward, ReceiveAll = 0, Claim, RewardGemBonus, RewardLargeBoxBonus, RewardMegaBoxBonus,
           RewardOrangeBoxBonus);

// The diary's changes, and the events that its screens follow. The whole game reports diary progress through
// UpdateProcessQuest.
class EventDiaryController {
public:
    static inline Event<int> updateProcessQuestEvent;
    static inline Event<> updateQuestItemUIEvent;
    static inline Event<> updateDiaryQuestCompletedEvent;
    static inline Event<TypePopupReward, int, int> showRewardEvent;
    static inline Event<int> showNotiEvent;
    static inline Event<const RewardProgressItem*> showInfoRewardProgressEvent;

    static void UpdateProcessQuest(EventDiaryQuestPropertyType kind, int amount);
    static void UpdateQuestCompleted(int day, const std::string& id);
    static void UpdateDaysPassed();
    static void UpdateQuestItemUI() { updateQuestItemUIEvent.Raise(); }
    // Pays the reward in full at once, in the same save as the claim that earned it; the reveal only shows it.
    static void ShowReward(TypePopupReward type, int amountOfItems, int value);
    static void UpdateNoti(int day) { showNotiEvent.Raise(day); }
    static void ShowInfoRewardProgress(const RewardProgressItem* cell) { showInfoRewardProgressEvent.Raise(cell); }

    // The three items of the last bonus, each `value` copies.
    static constexpr const char* ORANGE_BOX_WEAPON = "b15214e7-392e-43ad-abb0-3cef8f6e59be";
    static constexpr const char* ORANGE_BOX_ARMOR = "dcb057d5-f4ed-44a4-9b1b-773072d0b947";
    static constexpr const char* ORANGE_BOX_COMPANION = "f2fae4e9-a989-41b2-aa87-eb5ec9f7fe98";
};
