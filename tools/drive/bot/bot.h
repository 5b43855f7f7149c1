#pragma once

class Driver;

struct BotOptions {
    int minutes = 30;
    // Keeps the battle at its fast speed with rewarded videos; without, only the free first use is taken.
    bool videos = false;
    bool everyStage = false;
};

// Plays as a sensible player would and reports the pacing (docs/pacing.md). The models tell it what is worth doing,
// but it changes the game by taps alone. False when a target was missed.
bool RunBot(Driver& driver, const BotOptions& options);
