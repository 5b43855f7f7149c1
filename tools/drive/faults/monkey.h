#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/random/random.h"

class Driver;
class Sightings;

// A player without a plan. It prefers the controls that it has pressed least, which takes it deep into the screens.
// With MARROWFEN_TRACE set it prints all that it does.
class Monkey {
public:
    Monkey(Driver& driver, uint64_t seed, Sightings* sightings = nullptr);

    // One tap, double tap, hold, drag, back key, absence, change of network or the like.
    void Act();
    // By the back key and, where that does not help, the buttons. Throws a DriveError at a dead end.
    void ReturnToMainScreen();

private:
    Vec2 ChooseControl();
    Vec2 AnyPoint();
    bool Chance(double share) { return m_random.Value() < share; }

    void Press(Vec2 point, double seconds);
    void Tap();
    void TapAnywhere();
    void DoubleTap();
    void TapTwoControls();
    void Hold();
    void Drag();
    void Type();
    void Back();
    void Idle();
    void Leave();
    void SwitchNetwork();
    void BeSurprised();
    void RunErrand();

    void Pass(double seconds);
    void RestartIfQuit();

    Driver& m_driver;
    RandomGenerator m_random;
    Sightings* m_sightings;
    std::map<std::string, int> m_presses;
    bool m_online = true;
    bool m_hasTyped = false;
};
