#pragma once

// Asks the store for its review dialog, and falls back to the game's store page. It keeps nothing between calls, so
// the quest feature reaches it through the class and it needs no object of its own, and it makes no review manager:
// the platform's store service is the one each request and launch goes to.
class InAppReviewManager {
public:
    static void Rate();
    static void DirectlyOpen();
};
