#pragma once

#include <vector>

#include "equipment/equippable_item.h"

// One tap on Enhance or Enhance All.
namespace EnhanceBatch {

// Whether any of the items would gain a level or fuse.
bool HasWork(const std::vector<const EquippableItem*>& items);

// Merges the items one after another. After a fuse it opens the fuse popup, which passes the levels on when it
// closes. After levels alone it plays the sound, opens the enhance popup and has the badges of the kind recomputed.
void Run(const std::vector<const EquippableItem*>& items, const SoundName& enhanceSound);

}  // namespace EnhanceBatch
