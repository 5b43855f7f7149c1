#include "equipment/views/result_grid.h"

#include "core/config_loader.h"
#include "engine/ui/widgets.h"
#include "equipment/equippable_item.h"

int ResultGrid::Prepare(Grid& grid, size_t cellCount) {
    const int count = static_cast<int>(cellCount);
    // Never wider than five: the rows returned below are counted five to a row, and a wider row would run past the
    // popup's sides. At least one only for a result of no items, where 0 would show the same nothing.
    grid.SetColumns(std::clamp(count, 1, COLUMNS));
    return (count + COLUMNS - 1) / COLUMNS;
}

Node& ResultGrid::Add(Grid& grid, const Template& sample, const EquippableItem& item) {
    // A copy comes out shown, though its sample stays hidden, so the cell is not shown here a second time.
    Node& cell = sample.Instantiate(grid.node());
    cell.Find("frame")->Get<Image>()->SetSprite(ConfigLoader::instance().GetItemRarityFrame(item.rarity));
    // The item's own icon, not `GetIcon`: a skill's cast-bar picture, which its data may name apart, is not shown here.
    cell.Find("icon")->Get<Image>()->SetSprite(item.itemIcon);
    return cell;
}
