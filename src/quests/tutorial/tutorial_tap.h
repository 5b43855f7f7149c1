#pragma once

#include "core/event_payloads.h"

class Node;

// A tutorial step that waits for the next use of one control. The tutorial names the control by its id.
class TutorialTap {
public:
    // The same for as long as the node lives, and never that of another.
    static int InstanceId(Node& control);

    // For GameController::addActionTutorialEvent. A step that is meant for another control is ignored.
    void Offer(Node& control, int eventId, const Action& callBack);
    // Runs the waiting step, once.
    void Run();

private:
    Action m_callBack;
};
