#pragma once

#include "engine/base/event.h"
#include "engine/base/geometry.h"
#include "events/grow_up/event_grow_up_config.h"

class Node;

// The grow-up chain's changes, and the events that its screens follow.
class EventGrowUpController {
public:
    static inline Event<> updateQuestCompletedEvent;
    // The row to bring into view and the row that the highlight frame moves to.
    static inline Event<Node*> scrollToItemEvent;
    static inline Event<> showNotiEvent;
    static inline Event<Node*> getFrameQuestEvent;

    static void UpdateProgressQuest(EventGrowUpQuestPropertyType kind, int amount);
    static void UpdateQuestCompleted();

    static void ScrollToItem(Node* row) { scrollToItemEvent.Raise(row); }
    static void ShowNoti() { showNotiEvent.Raise(); }
    static void GetFrameQuestFx(Node* row) { getFrameQuestEvent.Raise(row); }
};
