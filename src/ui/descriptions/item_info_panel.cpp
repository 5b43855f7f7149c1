/*
 * Draws the parts that the item description panels share and keeps their visibility in step with
 * the popup stack. A panel fills its head first and then calls Open; CloseOnClick undoes both
 * halves of Open. DetailInfoPanel supplies its own widgets for the head and adds the level and the
 * copies bar.
 */
#include "ui/descriptions/item_info_panel.h"

#include <fmt/format.h>

#include "core/config_loader.h"
#include "core/game_constant.h"
#include "core/main_model.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/ui/widgets.h"
#include "equipment/equippable_item.h"
#include "services/sound_manager.h"
#include "ui/ui_config.h"

void ItemInfoPanel::Bind(Binder& bind) {
    // Only the back action is bound here, as the panels bind closing under different names:
    // CloseOnClick in DetailInfoPanel, CloseOnclick in the gear panel.
    BIND_ACTIONS(OnAndroidBack);
}

void ItemInfoPanel::ShowHead(const EquippableItem& item, const Head& head) {
    head.icon.SetSprite(item.GetIcon());
    // Must follow SetSprite, since the native size is that of the sprite in place.
    head.icon.SetNativeSize();
    head.frame.SetSprite(ConfigLoader::instance().GetItemRarityFrame(item.rarity));
    ShowNameAndRarity(item, head.name, head.rarity);
}

void ItemInfoPanel::ShowNameAndRarity(const EquippableItem& item, Label& name, Label& rarity) {
    name.SetText(item.GetName());
    rarity.SetText(item.GetLocalizedRarityString());
    rarity.SetColor(UIConfig::Get().GetRarityTextColor(item.rarity));
}

void ItemInfoPanel::Open() {
    Show();
    UIStackManager::AddPopup(this);
}

void ItemInfoPanel::CloseOnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    Hide();
    UIStackManager::RemovePopup(this);
}

void DetailInfoPanel::Bind(Binder& bind) {
    ItemInfoPanel::Bind(bind);
    BIND_ACTIONS(CloseOnClick);
    BIND(m_detailIcon, m_detailRarity, m_detailNameText, m_detailRarityText, m_detailLevelText,
         m_detailLevelProcessText);
}

// This hides the base's ShowHead instead of overloading it, so subclasses calling ShowHead reach
// this version.
void DetailInfoPanel::ShowHead(const EquippableItem& item, int shownLevel) {
    m_detailRarity->SetSprite(UIConfig::Get().GetRarityFrame(item.rarity));
    m_detailIcon->SetSprite(item.GetIcon());
    m_detailIcon->SetNativeSize();
    ShowNameAndRarity(item, *m_detailNameText, *m_detailRarityText);
    m_detailLevelText->SetVariable("level", shownLevel);
}

void DetailInfoPanel::ShowCopies(const EquippableItem& item, const std::string& maxText, Image& bar) {
    const EnhanceCheck copies = item.CheckEnhanceable();
    if (copies.isMax) {
        m_detailLevelProcessText->SetText(maxText);
        bar.SetFill(1);
        return;
    }
    // An item that asks no copies below its top level leaves its bar empty rather than divide by zero.
    const bool counts = MainModel::IsEquippableItemCollected(item.itemID) && copies.cost > 0;
    m_detailLevelProcessText->SetText(fmt::format("{0}/{1}", copies.spare, copies.cost));
    // With 3 spare copies of 5 the bar gets 0.6; without the casts, integer division would give 0.
    // An uncollected item still shows its numbers above the empty bar.
    bar.SetFill(counts ? static_cast<float>(copies.spare) / static_cast<float>(copies.cost) : 0);
}
