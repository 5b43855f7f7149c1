#pragma once

#include <functional>

#include "engine/base/geometry.h"

class Driver;

// What must be true of the game whatever has been done to it. Each check throws a DriveError when it is not.
namespace Checkup {

// Runs long frames, as a slow machine would, until the condition holds or the time is up.
bool Await(const std::function<bool()>& condition, double seconds);

// Starts the game and waits out the loading screen.
void Boot(Driver& driver);

void RequireSoundBalances();
// No popup, panel, cutscene or pause stands between the player and the battle.
bool IsOnMainScreen();
// An enemy dies, the hero does, or a boss fight ends.
void RequireBattleToGoOn();

}  // namespace Checkup
