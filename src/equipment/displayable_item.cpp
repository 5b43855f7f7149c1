/*
 * Reads an optional name key and icon, and looks the key up anew on each GetName call.
 */
#include "equipment/displayable_item.h"

#include "core/game_utils.h"
#include "engine/assets/data_node.h"

void DisplayableItem::Read(const DataNode& in) {
    in.Optional("itemName", itemName);
    in.Optional("itemIcon", itemIcon);
}

std::string DisplayableItem::GetName() const {
    return GameUtils::GetLocalizedStringByKey(itemName);
}
