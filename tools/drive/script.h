#pragma once

#include <istream>

class Driver;

// Plays a script, one command a line (docs/driving.md lists them), and quits the game at its end unless told
// otherwise. The first line that fails is reported with its number, and the result is false.
bool RunScript(std::istream& script, Driver& driver, bool quitAtEnd = true);
