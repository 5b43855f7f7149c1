#include "ui/descriptions/item_info_panel.h"

#include <fmt/format.h>

#include "core/main_model.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/ui/widgets.h"
#include "equipment/equippable_item.h"
#include "equipment/views/item_look.h"
#include "services/sound_manager.h"

void ItemInfoPanel::Bind(Binder& bind) {
    BIND(m_detailIcon, m_detailRarity, m_levelProcess, m_detailNameText, m_detailRarityText, m_detailLevelText,
         m_detailLevelProcessText);
    BIND_ACTIONS(CloseOnClick, OnAndroidBack);
}

void ItemInfoPanel::Open(const EquippableItem& item, int shownLevel) {
    ItemLook::ShowIcon(item, *m_detailRarity, *m_detailIcon);
    m_detailNameText->SetText(item.GetName());
    ItemLook::ShowRarity(item.rarity, *m_detailRarityText);
    m_detailLevelText->SetVariable("level", shownLevel);
    Show();
    UIStackManager::AddPopup(this);
}

void ItemInfoPanel::ShowCopies(const std::string& text, float fill) {
    m_detailLevelProcessText->SetText(text);
    m_levelProcess->SetFill(fill);
}

void ItemInfoPanel::ShowCopies(const EquippableItem& item, const std::string& maxText) {
    const EnhanceCheck copies = item.CheckEnhanceable();
    if (copies.isMax) return ShowCopies(maxText, 1);

    const bool counts = MainModel::IsEquippableItemCollected(item.itemID) && copies.cost > 0;
    ShowCopies(fmt::format("{}/{}", copies.spare, copies.cost),
               counts ? static_cast<float>(copies.spare) / static_cast<float>(copies.cost) : 0);
}

void ItemInfoPanel::CloseOnClick() {
    SoundManager::PlaySound("ui_click");
    Hide();
    UIStackManager::RemovePopup(this);
}
