#include "relics/magic_items/views/mi_display.h"

#include <fmt/format.h>

#include "core/config_loader.h"
#include "core/game_constant.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "relics/magic_items/magic_item_model.h"
#include "services/sound_manager.h"
#include "ui/ui_config.h"

REGISTER_COMPONENT(MIDisplay);

namespace {

constexpr float PUNCH = 0.05f;
constexpr float PUNCH_SECONDS = 0.2f;

}  // namespace

void MIDisplay::Bind(Binder& bind) {
    BIND(m_itemIcon, m_typeIcon, m_rarityFrame, m_levelText, m_raritySAText);
    BIND_OPTIONAL(m_nameText, m_equippedObject, m_selectCallback, m_selectFailCallback);
    BIND(m_showMaxLevel, m_clickable);
    BIND_ACTIONS(OnClick);
}

void MIDisplay::Init(MagicItemRef item) {
    m_data = std::move(item);
    const MagicItemConfig& config = *MagicItemModel::config;
    m_isKit = m_data->isKit;
    m_item = m_isKit ? nullptr : config.GetMagicItem(m_data->magicItemID);
    // An item the catalogue no longer holds is drawn as its type's kit: its picture and level cap, read through no
    // definition, would crash.
    if (m_isKit || !m_item) {
        m_itemIcon->SetSprite(config.GetKitIcon(m_data->typeIndex));
        m_typeIcon->Hide();
        m_maxLevel = 0;
    } else {
        m_itemIcon->SetSprite(m_item->GetIconAt(m_data->magicItemRarity));
        // A tile set up with a kit before (the panels' tiles take one item after another) would keep its mark hidden.
        m_typeIcon->Show();
        m_typeIcon->SetSprite(config.GetTypeIcon(m_data->typeIndex));
        m_maxLevel = config.MaxLevel(m_item->impactStats.front(), m_data->magicItemRarity);
        if (m_nameText) m_nameText->SetText(m_item->GetName());
    }
    m_itemIcon->SetNativeSize();
    m_typeIcon->SetNativeSize();
    UpdateEquipState();
    UpdateRarity();
    UpdateLevelText();
}

void MIDisplay::UpdateLevelText() {
    if (m_isKit) return m_levelText->SetText("1");
    const std::string top = m_showMaxLevel ? fmt::format("/ {0}", m_maxLevel + 1) : "";
    m_levelText->SetText(fmt::format("LV {0} {1}", m_data->magicItemEnhanceLevel + 1, top));
}

void MIDisplay::UpdateRarity() {
    const MagicItemConfig& config = *MagicItemModel::config;
    m_rarityFrame->SetSprite(ConfigLoader::instance().uiConfig->GetRarityFrame(
        static_cast<ItemRarity>(MagicItemConfig::GetEquippableItemRarity(static_cast<int>(m_data->magicItemRarity)))));
    // A kit has no step tag; nor has an item the catalogue lost, whose icon would be read through no definition and
    // crash.
    if (m_isKit || !m_item) return m_raritySAText->SetText("");
    m_raritySAText->SetText(config.GetRaritySA(m_data->magicItemRarity));
    m_itemIcon->SetSprite(m_item->GetIconAt(m_data->magicItemRarity));
    m_itemIcon->SetNativeSize();
}

void MIDisplay::UpdateEquipState() {
    if (m_equippedObject) m_equippedObject->SetActive(m_data->equipped);
}

void MIDisplay::CanBeMaterial(bool can, bool /*selectable*/) {
    m_canBeMaterial = can;
}

void MIDisplay::OnClick() {
    if (!m_clickable) return;
    PunchScale();
    if (m_selectable) {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        OnSelect();
    } else {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
        m_selectFailCallback.Invoke();
    }
}

void MIDisplay::PunchScale() {
    Tween::Kill(node());
    Tween::PunchScale(node(), Vec2{PUNCH, PUNCH}, PUNCH_SECONDS, 0, 0);
}
