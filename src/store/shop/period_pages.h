#pragma once

#include <string>

#include "engine/time/date_time.h"
#include "store/iap_manager.h"

// The countdowns of the daily, weekly and monthly pack pages.
namespace PeriodPages {

// The time left in the period when a page is made, before the first tick of the timer replaces it. A week ends
// with Sunday.
TimeSpan TimeLeft(PeriodicType period, DateTime now);

// The countdown after the clock sprite: hours and minutes on the daily page, and on the others while no whole day
// is left; days and hours otherwise.
std::string CountdownText(PeriodicType period, TimeSpan left);

}  // namespace PeriodPages
