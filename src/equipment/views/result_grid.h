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
// The sample has the children "frame" and "icon".
Node& Add(Grid& grid, const Template& sample, const EquippableItem& item);

}  // namespace ResultGrid
