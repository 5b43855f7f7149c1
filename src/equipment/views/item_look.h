#pragma once

#include <string>

#include "core/types.h"

class EquippableItem;
class Image;
class Label;

// The ways in which every screen draws an item and words its effects.
namespace ItemLook {

void ShowIcon(const EquippableItem& item, Image& frame, Image& icon);
// "Lv 3"
void ShowLevel(int level, Label& label);
// Spare copies against the cost of the next level. The top level reads "MAX" on a full bar or, without `maxIsFull`,
// counts towards a fuse. Without `marksReady`, the bar keeps the look it was laid with. With `emptyWhenLocked`, the bar
// of an item not owned stays empty below the top level.
void ShowCopies(const EquippableItem& item, Image& fill, Label& amount, bool maxIsFull = true, bool marksReady = true,
                bool emptyWhenLocked = false);

// "ATK", in the player's language.
std::string StatName(PlayerStats stat);
// "+12%"
std::string Percent(float percent);
// "Attack +12%", and the same with the figure in green.
std::string Effect(PlayerStats stat, float percent);
std::string ColouredEffect(PlayerStats stat, float percent);

}  // namespace ItemLook
