#include "equipment/views/equippable_cell.h"

#include <fmt/format.h>

#include "companions/companion.h"
#include "companions/companion_model.h"
#include "core/config_loader.h"
#include "core/main_model.h"
#include "engine/ui/widgets.h"
#include "equipment/equippable_item.h"
#include "ui/ui_config.h"

REGISTER_COMPONENT(EquippableCell);

void EquippableCell::Bind(Binder& bind) {
    BIND(m_button, m_frame, m_icon, m_amountProcess, m_levelText, amountText, m_outline, m_lock, m_currentMask);
    BIND(m_levelUpIcon, m_badge, m_bestChoiceIcon, m_lockedTint);
}

Event<>& EquippableCell::clickEvent() const {
    return m_button->clickEvent;
}

void EquippableCell::Init(const EquippableItem& item) {
    m_item = &item;
    node().SetName(item.itemID);
    m_icon->SetSprite(item.GetIcon());
    m_icon->SetNativeSize();
    m_frame->SetSprite(ConfigLoader::instance().GetItemRarityFrame(item.rarity));
    Refresh();
}

void EquippableCell::Refresh() {
    ReadCollected();
    RefreshCopies();
}

void EquippableCell::RefreshMerged() {
    ReadCollected();
    ShowMergeState(m_item->CheckEnhanceable());
}

void EquippableCell::ReadCollected() {
    m_collected = dynamic_cast<const Companion*>(m_item) ? CompanionModel::IsCompanionCollected(m_item->itemID)
                                                         : MainModel::IsEquippableItemCollected(m_item->itemID);
    m_lock->SetActive(!m_collected);
    // The art direction's locked look: grey under the padlock.
    const bool greyed = !m_collected && greysWhenLocked;
    for (Image* image : {m_frame.get(), m_icon.get()}) {
        image->SetGrey(greyed);
        image->SetColor(greyed ? m_lockedTint : Color{});
    }
}

void EquippableCell::RefreshCopies() {
    ShowMergeState(m_item->CheckEnhanceable());
    // The saved level as the item holds it within its rows, not the bridge's raw one: a damaged save's level past the
    // last row would be shown as a level the item does not have.
    m_levelText->SetText(m_collected ? fmt::format("LV.{}", m_item->level() + 1) : "");
}

void EquippableCell::ShowMergeState(const EnhanceCheck& check) {
    const bool collected = m_collected;
    amountText->SetText(check.isMax ? std::string("MAX") : fmt::format("{}/{}", check.spare, check.cost));
    // The bar fills with the spare copies against their cost, and stays empty while the item is locked.
    if (check.isMax && !fillsTowardsFuse)
        m_amountProcess->SetFill(1);
    else
        m_amountProcess->SetFill(collected ? static_cast<float>(check.spare) / static_cast<float>(check.cost) : 0);
    m_amountProcess->SetSprite(UIConfig::Get().GetItemProgressSprite(check.canEnhance && collected));
    m_levelUpIcon->SetActive(check.canEnhance);
    m_canEnhance = check.canEnhance;
}
