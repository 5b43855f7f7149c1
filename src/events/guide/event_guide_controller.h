#pragma once

#include <optional>

#include "engine/base/event.h"
#include "events/guide/event_guide_config.h"

class Node;
struct Reward;
struct RewardOptions;

// The beginner guide's changes, and the events that its screens follow.
class EventGuideController {
public:
    // The current goal's cell, which the marker moves to.
    static inline Event<Node*> getIconCurrentQuestEvent;
    static inline Event<> updateBuyPremiumPassEvent;
    static inline Event<> showPremiumPassSuggestionEvent;
    static inline Event<> openBoxInventoryEvent;
    static inline Event<Node*> scrollToQuestEvent;
    static inline Event<> showNotiEvent;

    static void UpdateQuestClaimed(int index);
    // The goal is unlocked, unclaimed and payable, in a guide still running.
    static bool CanClaimQuest(int index);
    // Pays a goal that can be claimed; its cell then opens the chest and records the claim in the same frame.
    static void PayQuest(int index, const RewardOptions& options);
    // Pays a goal that can be claimed and records the claim, as a goal's cell does without its looks; false for any
    // other. No screen calls it: it lets the guide be played through without its popup.
    static bool ClaimQuest(int index, const RewardOptions& options);
    static void UpdateBuyPremiumPass();

    // What a goal's reward pays through the shared grant; none for a type that pays nothing.
    static std::optional<Reward> RewardOf(EventGuideRewardPropertyType type, int amount, bool premium);
    // A row of the premium pass as its pack pays it: as many boxes as the row says, gems tracked as the pack's and
    // idle income untracked. None for a type that pays nothing.
    static std::optional<Reward> PassRewardOf(const EventGuidePremiumRewardData& row);

    static void ShowPremiumPassSuggestion() { showPremiumPassSuggestionEvent.Raise(); }
    static void OpenBoxInventory() { openBoxInventoryEvent.Raise(); }
    static void ShowNoti() { showNotiEvent.Raise(); }
    static void GetIconCurrentQuest(Node* cell) { getIconCurrentQuestEvent.Raise(cell); }
    static void ScrollToQuest(Node* cell) { scrollToQuestEvent.Raise(cell); }
};
