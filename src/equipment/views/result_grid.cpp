#include "equipment/views/result_grid.h"

#include "engine/ui/widgets.h"
#include "equipment/views/item_look.h"

int ResultGrid::Prepare(Grid& grid, size_t cellCount) {
    const int count = static_cast<int>(cellCount);
    grid.SetColumns(std::clamp(count, 1, COLUMNS));
    return (count + COLUMNS - 1) / COLUMNS;
}

Node& ResultGrid::Add(Grid& grid, const Template& sample, const EquippableItem& item) {
    Node& cell = sample.Instantiate(grid.node());
    ItemLook::ShowIcon(item, *cell.Find("frame")->Get<Image>(), *cell.Find("icon")->Get<Image>());
    return cell;
}
