#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "engine/time/date_time.h"

// A countdown as the league shows it: days and hours while a day is left, else hours and minutes.
std::string LeagueTimeText(TimeSpan left);

// What is left of the running season, in whole seconds.
TimeSpan LeagueSeasonLeft();

// Pays the season's end rewards that are still owed, once; the icons fly from that world position.
void PayLeagueEndedRewards(Vec2 from);
