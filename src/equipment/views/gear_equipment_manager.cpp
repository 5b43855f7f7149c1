#include "equipment/views/gear_equipment_manager.h"

#include <fmt/format.h>

#include <cmath>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "engine/ui/widgets.h"
#include "equipment/enhance_batch.h"
#include "equipment/gear_kind.h"
#include "equipment/owned_totals.h"
#include "equipment/views/equippable_cell.h"
#include "equipment/views/item_card.h"
#include "equipment/views/item_look.h"
#include "services/sound_manager.h"
#include "services/tracking_manager.h"
#include "ui/ui_config.h"

namespace {

constexpr int TALISMAN_SUMMON_TAB = 4;

struct WeaponEquipmentManager : GearEquipmentManager {
    WeaponEquipmentManager()
        : GearEquipmentManager(
              {.type = GearType::Weapon, .impression = "HERO_WEAPON", .stat = PlayerStats::ATK, .silentBack = true}) {}
};

struct ArmorEquipmentManager : GearEquipmentManager {
    ArmorEquipmentManager()
        : GearEquipmentManager({.type = GearType::Armor,
                                .impression = "HERO_ARMOR",
                                .stat = PlayerStats::HP,
                                .tutorialStep = TutorialUIType::SummonGearHelm,
                                .silentBack = true}) {}
};

struct EarringEquipmentManager : GearEquipmentManager {
    EarringEquipmentManager()
        : GearEquipmentManager({.type = GearType::Earring,
                                .impression = "HERO_EARRING",
                                .stat = PlayerStats::ATK,
                                .linksToDungeon = true,
                                .cellsFillTowardsFuse = true}) {}
};

struct TalismanEquipmentManager : GearEquipmentManager {
    TalismanEquipmentManager()
        : GearEquipmentManager({.type = GearType::Talisman,
                                .impression = "HERO_TALISMAN",
                                .stat = std::nullopt,
                                .summonTab = TALISMAN_SUMMON_TAB}) {}
};

}  // namespace

REGISTER_COMPONENT(WeaponEquipmentManager);
REGISTER_COMPONENT(ArmorEquipmentManager);
REGISTER_COMPONENT(EarringEquipmentManager);
REGISTER_COMPONENT(TalismanEquipmentManager);

GearEquipmentManager::GearEquipmentManager(Variant variant)
    : m_variant(std::move(variant)), m_kind(*GearKind::Of(m_variant.type)) {}

void GearEquipmentManager::Bind(Binder& bind) {
    OverlaidPanel::Bind(bind);
    BIND(m_itemCard, m_ownedEffect, m_equippedEffect, m_higherComparative, m_lowerComparative, m_itemContainer,
         m_itemSample);
    BIND(m_buttonEnhance, m_buttonEquip, m_buttonEnhanceAll, m_equipNoti, m_enhanceAllNoti, m_ownedEffectText);
    BIND(m_buttonSprites, m_audioEnhance, m_audioEquip, m_audioSummonClick);
    BIND_ACTIONS(EnhanceOnClick, EnhanceAllOnClick, EquipOnClick, SummonOnClick, OnOpenComplete);
}

void GearEquipmentManager::OnCreate() {
    Listen(m_kind.levelEvent, &GearEquipmentManager::OnLevelChanged);
    Listen(m_kind.equipEvent, &GearEquipmentManager::OnEquip);
    // The cells are laid once and read the saved state again at every showing, and the panel refreshes them where
    // cells of their own would answer the level, merge and notification events: nothing of one showing outlives it.
    for (const EquippableItem* item : m_kind.items()) {
        // A copy comes out shown, so it is not activated here.
        const Ref<EquippableCell> cell = m_itemSample.Instantiate<EquippableCell>(m_itemContainer->content());
        cell->fillsTowardsFuse = m_variant.cellsFillTowardsFuse;
        cell->Init(*item);
        // The shared cell has no tap handler of its own (`OnClick`): the panel answers its button.
        Listen(cell->clickEvent(), [this, cell] {
            SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
            SelectItem(cell.get());
        });
        m_items.push_back(cell);
    }
}

void GearEquipmentManager::OnEnable() {
    OverlaidPanel::OnEnable();
    TrackingManager::Impression(m_variant.impression);

    // Each cell in turn takes the saved state; the worn one selects itself before it puts on its worn mask, and before
    // the cells after it are drawn.
    EquippableCell* worn = nullptr;
    for (const auto& cell : m_items) {
        cell->Refresh();
        if (!worn && m_kind.IsWorn(*cell->item())) {
            worn = cell.get();
            SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
            SelectItem(worn);
            // The worn cell selects itself as it is laid, before it and the cells after it listen: only the cells
            // before it put their outlines away, and the rest keep the look they were laid with, without one.
            for (auto after = std::ranges::find(m_items, worn, &Ref<EquippableCell>::get); after != m_items.end();
                 ++after)
                (*after)->SetSelected(false);
        }
        // Every cell, not the worn one alone: the cells outlive a showing, and one worn at the last would keep its
        // mask.
        cell->SetEquipped(m_kind.IsWorn(*cell->item()));
    }
    if (!worn) SelectItem(m_kind.wornID().empty() && !m_items.empty() ? m_items.front().get() : nullptr);
    UpdateOwnedEffectText();
    UpdateEnhanceables();
    UpdateBestChoice();

    // Every showing starts from the grid's first row, as a grid laid anew would.
    m_itemContainer->SetVerticalPosition(1);
}

void GearEquipmentManager::OnDisable() {
    OverlaidPanel::OnDisable();
    m_selected = nullptr;
}

void GearEquipmentManager::OnOpenComplete() {
    if (EquippableCell* best = FindBestChoice()) {
        GameController::UpdateReferenceTutorial(static_cast<int>(m_variant.tutorialStep), {best->node()});
    }
}

EquippableCell* GearEquipmentManager::FindCell(const std::string& itemID) const {
    const auto found = std::ranges::find_if(m_items, [&](const auto& cell) { return cell->item()->itemID == itemID; });
    return found == m_items.end() ? nullptr : found->get();
}

EquippableCell* GearEquipmentManager::FindBestChoice() const {
    const EquippableItem* best = m_kind.findBest();
    return best ? FindCell(best->itemID) : nullptr;
}

bool GearEquipmentManager::CanEquip(const EquippableCell& cell) const {
    return cell.IsCollected() && !m_kind.IsWorn(*cell.item());
}

void GearEquipmentManager::SelectItem(EquippableCell* selected) {
    m_selected = selected;
    // Nothing selected (an empty list, or a worn id the list lacks): the detail keeps what it shows and the outlines
    // are cleared, since the cells outlive a showing and one selected in the last would still wear its outline.
    if (selected) {
        const EquippableItem& item = *selected->item();
        UpdateItemInfor();
        CompareStatsValue();
        SetLook(*m_buttonEnhance, selected->IsCollected() && item.CheckEnhanceable().canEnhance);
        SetLook(*m_buttonEquip, CanEquip(*selected));
        m_equipNoti->SetActive(selected == FindBestChoice());
    }
    for (const auto& cell : m_items) cell->SetSelected(cell.get() == selected);
}

void GearEquipmentManager::EnhanceOnClick() {
    // With nothing selected (a worn id the list lacks) there is no item to enhance or to refuse.
    if (!m_selected) return;
    if (m_selected->IsCollected() && m_selected->item()->CheckEnhanceable().canEnhance) {
        Enhance({m_selected->item()});
    } else {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
    }
}

void GearEquipmentManager::EnhanceAllOnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    Enhance(m_kind.items());
}

void GearEquipmentManager::Enhance(const std::vector<const EquippableItem*>& items) {
    EnhanceBatch::Run(items, m_audioEnhance);

    // A fuse changes its source and its target without a level event for either: without this, their cells, the
    // detail, the total and the best mark would go on showing the copies and effects from before the fuse.
    // The total and the best choice follow in the order the enhancement's notification redraws them, then the
    // enhance buttons.
    for (const auto& cell : m_items) cell->Refresh();
    // The whole selection, not the detail alone: a fuse can give the selected item its first copy, and its Equip
    // button would stay dimmed and without its badge.
    SelectItem(m_selected.get());
    UpdateOwnedEffectText();
    UpdateBestChoice();
    UpdateEnhanceables();
}

void GearEquipmentManager::EquipOnClick() {
    // With nothing selected (a worn id the list lacks) there is no item to put on: reading the missing cell would
    // crash.
    if (!m_selected) return;
    if (!CanEquip(*m_selected)) {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
        return;
    }
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    SoundManager::PlaySound(m_audioEquip);
    m_kind.equip(m_selected->item()->itemID, true);
}

void GearEquipmentManager::SummonOnClick() {
    SoundManager::PlaySound(m_audioSummonClick);
    if (m_variant.linksToDungeon) {
        GameController::FakePopupClick(PopupType::ModeSelection);
        GameController::OpenSecondZonePopup(SecondZonePopupType::SecretUndeadRoomIntro, true);
    } else {
        GameController::FakePopupClick(PopupType::Summon, m_variant.summonTab);
    }
    ClosePanel();
}

void GearEquipmentManager::OnAndroidBack() {
    if (!m_variant.silentBack) return CloseOnClick();
    if (node().active()) ClosePanel();
}

void GearEquipmentManager::OnLevelChanged(const std::string& itemID, int) {
    // The cells outlive a hiding, where a list made anew at each showing would have none to find: a hidden panel
    // would select and draw a cell for no one, and its next showing draws them all from the saved state anyway.
    if (!activeAndEnabled()) return;
    if (EquippableCell* cell = FindCell(itemID)) {
        cell->RefreshCopies();
        SelectItem(cell);
    }
}

// The best choice first, then each cell in turn moves its worn mask, and the equipped one selects itself.
void GearEquipmentManager::OnEquip(const std::string& itemID, bool) {
    // As for a level: the kept cells of a hidden panel stand for none, and would be moved and selected for no one.
    if (!activeAndEnabled()) return;
    UpdateBestChoice();
    for (const auto& cell : m_items) {
        cell->SetEquipped(m_kind.IsWorn(*cell->item()));
        if (cell->item()->itemID == itemID) SelectItem(cell.get());
    }
}

void GearEquipmentManager::UpdateBestChoice() {
    const EquippableCell* best = FindBestChoice();
    for (const auto& cell : m_items) cell->ActivateBestChoice(cell.get() == best);
}

void GearEquipmentManager::UpdateItemInfor() {
    const EquippableItem& item = *m_selected->item();
    m_itemCard->Show(item);
    // The kind's own stat where it names one; talismans name the selected one's.
    const PlayerStats owned = m_variant.stat.value_or(item.impactStats.front());
    const PlayerStats equipped = m_variant.stat.value_or(GearKind::EquippedStat(item));
    m_ownedEffect->SetText(ItemLook::ColouredEffect(owned, item.GetOwnedEffect()));
    m_equippedEffect->SetText(ItemLook::ColouredEffect(equipped, GearKind::EquippedEffect(item)));
}

void GearEquipmentManager::CompareStatsValue() {
    const EquippableItem* worn = m_kind.Worn();
    if (!worn) return;
    const float gain = GearKind::EquippedEffect(*m_selected->item()) - GearKind::EquippedEffect(*worn);
    m_higherComparative->SetActive(false);
    m_lowerComparative->SetActive(false);
    if (gain > 0) {
        m_higherComparative->SetActive(true);
        m_higherComparative->SetText(GameUtils::FloatToString(std::abs(gain)) + "%");
    } else if (gain < 0) {
        m_lowerComparative->SetActive(true);
        m_lowerComparative->SetText("-" + GameUtils::FloatToString(std::abs(gain)) + "%");
    }
}

void GearEquipmentManager::UpdateOwnedEffectText() {
    // A kind that names its stat sums the cells whose item is collected, in grid order.
    if (m_variant.stat) {
        float sum = 0;
        for (const auto& cell : m_items) {
            if (cell->IsCollected()) sum += cell->item()->GetOwnedEffect();
        }
        return m_ownedEffectText->SetText(ItemLook::Effect(*m_variant.stat, sum));
    }
    const std::vector<OwnedTotal> totals = SumOwnedEffects(m_kind.items(), std::nullopt);
    if (totals.size() == 1) return m_ownedEffectText->SetText(ItemLook::Effect(totals[0].stat, totals[0].after));

    // Several stats only fit as icons, two to a line.
    std::string text;
    for (size_t i = 0; i < totals.size(); ++i) {
        const SpriteName icon = UIConfig::Get().GetMainStatsIcon(totals[i].stat);
        if (i > 0) text += i % 2 == 0 ? "\n" : "   ";
        text += fmt::format("<sprite name=\"{}\">{}", std::string_view(icon), ItemLook::Percent(totals[i].after));
    }
    m_ownedEffectText->SetText(text);
}

void GearEquipmentManager::UpdateEnhanceables() {
    const bool any = m_kind.CanEnhanceOrFuse();
    m_enhanceAllNoti->SetActive(any);
    SetLook(*m_buttonEnhance, any);
    SetLook(*m_buttonEnhanceAll, any);
}

void GearEquipmentManager::SetLook(Image& button, bool available) const {
    button.SetSprite(m_buttonSprites.at(available));
}
