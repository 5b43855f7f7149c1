#pragma once

#include <string>

#include "engine/assets/asset_name.h"

class DataNode;

// A catalogue definition that screens show with a name and an icon. Definitions are owned by their
// catalogue and never change once it is read.
class DisplayableItem {
public:
    DisplayableItem() = default;
    DisplayableItem(const DisplayableItem&) = default;
    DisplayableItem(DisplayableItem&&) = default;
    DisplayableItem& operator=(const DisplayableItem&) = default;
    DisplayableItem& operator=(DisplayableItem&&) = default;
    virtual ~DisplayableItem() = default;

    void Read(const DataNode& in);

    // The name in the player's language. `itemName` holds the name's key in the string table rather than the name
    // itself, so that every catalogue's names read in both languages; the name is looked up here, once for all screens.
    virtual std::string GetName() const;
    virtual const SpriteName& GetIcon() const { return itemIcon; }

    TextKey itemName;
    SpriteName itemIcon;
};
