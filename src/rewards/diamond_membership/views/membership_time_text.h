#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/time/clock.h"
#include "rewards/diamond_membership/diamond_membership_model.h"

class Label;
class Node;

// The buy button of the membership reads the pack's store price, as every pack card's does.
void ShowMembershipPrice(Node& buyButton);
