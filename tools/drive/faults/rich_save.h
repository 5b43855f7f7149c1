#pragma once

#include <cstdint>

class Driver;

// Turns the running game into that of a player far along: all unlocked, ample funds and some of every kind of item.
// The seed decides how much of each. The game has quit afterwards.
void MakeRich(Driver& driver, uint64_t seed);
