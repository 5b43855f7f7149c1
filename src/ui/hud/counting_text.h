#pragma once

#include "engine/tween/tween.h"

class Label;

// The number on a counter, which runs after the balance instead of jumping to it. `minChar` is how many groups of
// thousands are written out before letters take over.
void ShowCount(Label& text, double& shown, double value, int minChar);
// Over a second, from whatever is shown at the moment; the count lives as long as its owner.
Tween CountTo(const Component& owner, const Ref<Label>& text, double& shown, double target, int minChar);
