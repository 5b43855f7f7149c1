#pragma once

// Asks the store for its review dialog, and falls back to the game's store page. It keeps nothing between calls, so
// the quest feature reaches it through the class and it needs no object of its own.
class InAppReviewManager {
public:
    static void Rate();
    static void DirectlyOpen();
};
