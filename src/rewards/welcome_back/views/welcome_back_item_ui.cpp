/*
 * Fills a weapon cell from the item and count handed to Init and keeps neither, so a changed count
 * needs another Init.
 */
#include "rewards/welcome_back/views/welcome_back_item_ui.h"

#include <fmt/format.h>

#include "engine/ui/widgets.h"
#include "equipment/equippable_item.h"
#include "ui/ui_config.h"

REGISTER_COMPONENT(WelcomeBackItemUI);

void WelcomeBackItemUI::Bind(Binder& bind) {
    BIND(m_frame, m_icon, m_amountText);
}

void WelcomeBackItemUI::Init(const EquippableItem& item, int amount) {
    m_frame->SetSprite(UIConfig::Get().GetRarityFrame(item.rarity));
    m_icon->SetSprite(item.GetIcon());
    // Comes after SetSprite, since the size is taken from the icon just set.
    m_icon->SetNativeSize();
    m_amountText->SetText(fmt::format("x{}", amount));
}
