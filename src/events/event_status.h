#pragma once

#include "engine/base/named_enum.h"

// The saved state of an event that opens by its unlock rule: its number is in saved games, one key per event.
// InValid until the rule has held; the login calendar then goes to UnLocked, the grow-up chain and the guide to Valid,
// and those two end Done.
NAMED_ENUM(EventStatus, InValid = -1, Valid = 0, Done, UnLocked);
