#pragma once

#include <string>

#include "core/types.h"

class Character;
class Label;
class Toy;
struct ToyData;

// The words and portraits that all toy screens share.
namespace ToyLook {

// The hero that a toy is tied to, or none.
const Character* TiedHero(const Toy& toy);
// A portrait as an inline sprite, and the same followed by the name. Both are empty without a hero: a toy's tied hero
// is optional in its data, and the fuse preview and the fuse result would otherwise read through a missing one.
std::string Portrait(const Character* hero);
std::string PortraitAndName(const Character* hero);

// In the colour of its rarity.
void ShowName(const Toy& toy, Label& label);
// "MAX" at the top (level 0 of a one-row table too), else "Lv 3", and nothing below level 1.
void ShowLevelOrMax(const ToyData& toyData, Label& label);
// Fills the variables "color" and "localized-rarity" of the label's text.
void SetRarityVariables(ItemRarity rarity, Label& label);

}  // namespace ToyLook
