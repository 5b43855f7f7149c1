#pragma once

#include <string>

#include "engine/time/date_time.h"

// A countdown as the league shows it: days and hours while a day is left, else hours and minutes.
std::string LeagueTimeText(TimeSpan left);
