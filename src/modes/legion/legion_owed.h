#pragma once

#include "core/saved.h"

// What a legion result still owes from its opening to its claim: the full clear's box of summons. Paid at the next
// start when the game ended in between.
class LegionOwed {
public:
    static inline Saved<bool> boxOwed{"mode-legion-box-owed"};

    static void OweBox() { boxOwed.Set(true); }
    // A full clear at the mode's level unlocks the next difficulties, and every full clear owes the box; once a run.
    static void BookFullClear(int difficulty);
    // Queues the box, which the reward box screen keeps in the save, in the same write that clears the debt. At start
    // or at a quit the box only joins the saved queue, which the reward box screen opens once it is up.
    static void PayBox(bool queueOnly = false);
};
