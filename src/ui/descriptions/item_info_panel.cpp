#include "ui/descriptions/item_info_panel.h"

#include <fmt/format.h>

#include "core/config_loader.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/ui/widgets.h"
#include "equipment/equippable_item.h"
#include "equipment/main_stats/main_stats.h"
#include "services/sound_manager.h"
#include "ui/ui_config.h"

void ItemInfoPanel::Bind(Binder& bind) {
    BIND(m_detailIcon, m_detailRarity, m_levelProcess, m_detailNameText, m_detailRarityText, m_detailLevelText,
         m_detailLevelProcessText);
    BIND_ACTIONS(CloseOnClick, OnAndroidBack);
}

void ItemInfoPanel::Open(const EquippableItem& item, int shownLevel) {
    m_detailIcon->SetSprite(item.GetIcon());
    m_detailRarity->SetSprite(UIConfig::Get().GetRarityFrame(item.rarity));
    m_detailNameText->SetText(item.GetName());
    m_detailRarityText->SetText(item.GetLocalizedRarityString());
    m_detailRarityText->SetColor(UIConfig::Get().GetRarityTextColor(item.rarity));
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

std::string ItemInfoPanel::EffectText(PlayerStats stat, float percent) {
    return fmt::format("{} <color=#A2F939>+{}%", ConfigLoader::instance().mainStatsConfig->GetStatsName(stat),
                       GameUtils::FloatToString(percent));
}

void ItemInfoPanel::CloseOnClick() {
    SoundManager::PlaySound("ui_click");
    Hide();
    UIStackManager::RemovePopup(this);
}
