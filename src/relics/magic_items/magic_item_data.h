#pragma once

#include <memory>
#include <string>
#include <vector>

#include "relics/magic_items/magic_item.h"

// One owned magic item.
struct MagicItemData {
    static constexpr const char* KIT_ID = "kit";

    std::string dataID;
    std::string magicItemID;
    // The slot and the rarity step are 32-bit numbers held as their enums, whose values are those numbers: the save
    // keeps the numbers, and an enum lets no slot or step be read as the other.
    MagicItemType typeIndex{};
    int magicItemEnhanceLevel = 0;
    MagicItemRarity magicItemRarity{};
    bool equipped = false;
    bool isKit = false;

    // Negative when this item sorts first: the higher rarity step leads.
    int CompareTo(const MagicItemData& other) const;
    std::shared_ptr<MagicItemData> ShallowCopy() const;
};

// Items are shared, because overlays go on showing an item that a fuse has just consumed.
using MagicItemRef = std::shared_ptr<MagicItemData>;
using MagicItemList = std::vector<MagicItemRef>;

// The inventory in order of acquisition, and its saved XML form.
struct MIDataContainer {
    MagicItemList mIDatas;

    std::string ToXml() const;
    // Throws for text that is not such a document.
    static MIDataContainer FromXml(std::string_view text);
};

// What a switched grade effect is about: an id, a stat and a value, each where its type has one.
struct MITransferableData {
    std::string stringValue;
    int intValue = 0;
    float floatValue = 0;
};
