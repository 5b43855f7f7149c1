#pragma once

// Asks the store for its review dialog, and falls back to the game's store page.
class InAppReviewManager {
public:
    static void Rate();
    static void DirectlyOpen();
};
