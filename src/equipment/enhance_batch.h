#pragma once

#include <vector>

#include "equipment/equippable_item.h"

// One tap on Enhance or Enhance All: merges items one after another and then announces what came of it.
class EnhanceBatch {
public:
    void Merge(const EquippableItem& item);

    // After a fuse this opens the fuse popup, which passes the levels on when it closes. After levels alone it plays
    // the sound, opens the enhance popup and has the badges of the kind recomputed.
    void Announce(const SoundName& enhanceSound) const;

    std::vector<EnhanceResult> enhanceResults;
    std::vector<FuseItemData> fuseDatas;
    std::vector<FuseResult> fuseResults;
};
