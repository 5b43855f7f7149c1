#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/time/clock.h"
#include "rewards/diamond_membership/diamond_membership_model.h"

class Label;
class Node;

// The time left of the membership in a text that holds "{time}"; false, with the text left as it was, once it is
// over. Read from the clock each time: a count of its own would run behind the end after a pause and show time the
// membership no longer has.
bool ShowMembershipTimeLeft(Label& text, const std::string& pattern);

// The buy button of a membership reads its pack's store price, as every pack card's does.
void ShowMembershipPrice(Node& buyButton, const std::string& productId);
