#pragma once

#include <cstddef>

class EquippableItem;
class Grid;
class Node;
class Template;

// The rows of item cells in a result popup.
namespace ResultGrid {

inline constexpr int COLUMNS = 5;

// Narrows the grid so that a few cells stand in the middle, and tells how many rows that many will take.
int Prepare(Grid& grid, size_t cellCount);
// The sample is the game's rarity cell, shared by every item cell: its frame and icon are its children "frame" and
// "icon", not the sample's own image and an "item-icon" child.
Node& Add(Grid& grid, const Template& sample, const EquippableItem& item);

}  // namespace ResultGrid
