#pragma once

#include "core/forward.h"

// The records that the item kinds' merges and the enhance buttons hand to the result popups.

// One line of an enhance result popup.
struct EnhanceResult {
    const EquippableItem* item = nullptr;
    int lastLevel = 0;
    int currentLevel = 0;
};

// One line of a fuse result popup: the item gained and how many copies.
struct FuseResult {
    const EquippableItem* item = nullptr;
    int amount = 0;
};

// An item that went into a fuse. Sorts by rarity, lowest first.
struct FuseItemData {
    const EquippableItem* item = nullptr;
    bool fuseSuccess = false;

    bool operator<(const FuseItemData& other) const;
};
