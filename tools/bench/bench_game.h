#pragma once

#include <string>

#include "drive/driver.h"

// The game as the measures play it: on a save file of its own, with the same seed and date in every run.
class BenchGame : public Driver {
public:
    enum class Setting {
        NewPlayer,
        // Everything is open and owned: every item, ring and toy and nearly every hero, six skills on auto, five
        // companions, and speed 1.5.
        LateGame,
        // The late game against ten foes that neither fall nor hurt.
        HeavyFight,
    };

    // Leaves the game before its first frame. The locale is a code such as es; empty keeps the saved one.
    explicit BenchGame(Setting setting, std::string locale = {});

    // Plays until the main screen takes taps, or in the heavy fight until all foes have come.
    void Enter();
    // Steps one frame and gathers its draw list, which goes unpainted. Answers the processor milliseconds of both.
    static double TimeFrame();

private:
    Setting m_setting;
};
