/*
 * Turns an item's state and its stat figures into sprites, bar fills and text. The functions hold
 * no state: they write to the widgets passed in or return a string, and both effect wordings are
 * built from StatName and Percent.
 */
#include "equipment/views/item_look.h"

#include <fmt/format.h>

#include "core/config_loader.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "engine/ui/widgets.h"
#include "equipment/equippable_item.h"
#include "equipment/main_stats/main_stats.h"
#include "ui/ui_config.h"

void ItemLook::ShowIcon(const EquippableItem& item, Image& frame, Image& icon) {
    frame.SetSprite(ConfigLoader::instance().GetItemRarityFrame(item.rarity));
    icon.SetSprite(item.GetIcon());
}

void ItemLook::ShowLevel(int level, Label& label) {
    label.SetText(fmt::format("Lv {}", level));
}

// With 3 spare copies at a cost of 4, the label reads "3/4" and the fill is 0.75.
void ItemLook::ShowCopies(const EquippableItem& item, Image& fill, Label& amount, bool maxIsFull, bool marksReady,
                          bool emptyWhenLocked) {
    const EnhanceCheck check = item.CheckEnhanceable();
    if (check.isMax && maxIsFull) {
        amount.SetText("MAX");
        fill.SetFill(1);
    } else {
        amount.SetText(fmt::format("{}/{}", check.spare, check.cost));
        // Ownership is looked up only when `emptyWhenLocked` is set; the label shows the true
        // count either way.
        const bool counts = !emptyWhenLocked || MainModel::IsEquippableItemCollected(item.itemID);
        fill.SetFill(counts ? static_cast<float>(check.spare) / static_cast<float>(check.cost) : 0);
    }
    if (marksReady) fill.SetSprite(UIConfig::Get().GetItemProgressSprite(check.canEnhance));
}

std::string ItemLook::StatName(PlayerStats stat) {
    return ConfigLoader::instance().mainStatsConfig->GetStatsName(stat);
}

// Expects a figure already in percent, 12 rather than 0.12, since nothing is scaled here.
std::string ItemLook::Percent(float percent) {
    return fmt::format("+{}%", GameUtils::FloatToString(percent));
}

std::string ItemLook::Effect(PlayerStats stat, float percent) {
    return fmt::format("{} {}", StatName(stat), Percent(percent));
}

std::string ItemLook::ColouredEffect(PlayerStats stat, float percent) {
    return fmt::format("{} <color=#A2F939>{}", StatName(stat), Percent(percent));
}
