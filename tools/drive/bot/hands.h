#pragma once

#include <string_view>

class Driver;

// Works the screen at a person's speed, with taps, drags and the back key alone.
class Hands {
public:
    explicit Hands(Driver& driver) : m_driver(driver) {}

    static bool IsShown(std::string_view target);
    static bool CanTap(std::string_view target);

    // Waits for the target and drags its list until it is in view. Throws when it stays out of reach.
    void Tap(std::string_view target);
    // Presses the target and holds it for that long.
    void Hold(std::string_view target, double seconds);
    // Taps a target that opens a screen, and lets that slide in.
    void Open(std::string_view target);
    // Closes whatever covers the target. Throws at a dead end.
    void BackTo(std::string_view target);
    void BackToFight();
    // Presses the widget that a guided step holds out, if one does, as a player would; tells whether there was one.
    bool FollowGuide();
    void Wait(double seconds);
    // False when the target is still out of reach after that long.
    bool WaitFor(std::string_view target, double seconds);

    // Taps the first match that a finger can reach; tells whether there was one.
    bool TapAny(std::string_view target);

private:
    void Leave();

    Driver& m_driver;
    // From a dungeon's fight until the main screen shows again.
    bool m_leavingDungeon = false;
};
