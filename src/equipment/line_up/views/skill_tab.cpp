#include <fmt/format.h>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "engine/ui/widgets.h"
#include "equipment/items/skill.h"
#include "equipment/line_up/line_up.h"
#include "equipment/line_up/views/line_up_detail.h"
#include "equipment/line_up/views/line_up_manager.h"
#include "equipment/line_up/views/line_up_slot.h"
#include "services/sound_manager.h"

namespace {

// The skill tab of the hero popup. It is a line-up, as the companion screen is, and its parts carry the line-up's
// names: `ShowSkillDetail`, `HideSkillDetail`, `StartSkillEquipmentProcess`, `EquipHighestRaritySkill` and
// `SelectedSkill` are `ShowDetail`, `HideDetail`, `StartEquipmentProcess`, `EquipHighestRarity` and `selected`; the
// cell template, the grid and the picture of the skill being placed (`m_skillEquipmentItemSample`,
// `m_itemScrollView`, `m_selectedSkillObject`) are `m_itemSample`, `m_collection` and `m_placing`; the detail's
// tab (`m_skillManager`) is its `m_manager`, a slot's rarity frame and icon (`m_rarityImage`, `m_skillIcon`) are its
// `m_frame` and `m_icon`, and its skill (`m_skill`, property `skill`) is its `item`; a slot keeps no `m_manager`, but
// finds the tab above it when it needs it. The
// catalogue is asked whenever needed (no `m_allSkills`) and the detail asks the skill whether it can be enhanced as it
// draws (no `m_canEnhance`, `m_availableAmount`, `m_mergeCost` or `m_isMaxLevel`). The grid cells are the cells every
// catalogue grid shares, so there is no `SkillEquipmentItem` with its `m_skillFrame`, `m_availableAmount` and
// `m_mergeCost`: its `Init` and `UpdateInfor` are the shared cell's `Init` and `Refresh`, and its `OnClick` is the
// tab's answer to the cell's button.
class SkillEquipmentManager : public LineUpManager {
public:
    SkillEquipmentManager()
        : LineUpManager({.lineUp = LineUp::Skills(),
                         .impression = "SKILL",
                         .tutorialStep = TutorialUIType::SummonSkill,
                         .lockedToastPosition = 1,
                         .quiet = true,
                         .placingHidesButtons = true}) {}

    // The slots, then the cells: made at the first opening, drawn again at the others. The levels and merges that
    // the cells would hear from their making on are heard for them from here, before the totals; the tab's own two
    // events come last.
    void OnEnable() override {
        SendImpression();
        DrawSlots();
        RedrawCells();
        BuildGridOnce();
        ListenToChanges();
        DrawTotals();
        ListenWhileShown(GameController::equipSkillEvent,
                         [this](const std::string&, int slotIndex, bool) { OnEquip(slotIndex); });
        ListenWhileShown(GameController::updateNotiEquippableItemEvent, [this](const EquippableItem* item) {
            if (dynamic_cast<const Skill*>(item)) UpdateOwnedEffectText();
        });
    }

    // Placing ends first, and then the tab stops listening.
    void OnDisable() override {
        EndEquipmentProcess();
        StopListening(GameController::equipSkillEvent);
        StopListening(GameController::updateNotiEquippableItemEvent);
        StopListeningWhileShown();
    }
};
REGISTER_COMPONENT(SkillEquipmentManager);

// An equipped skill shows its frame, then its icon at its own size, at every redraw; the slot's layout shrinks the icon
// to sit inside the rarity frame.
class SkillEquipmentSlot : public LineUpSlot {
private:
    void ShowItem(const EquippableItem& skill, Image& frame, Image& icon) const override {
        LineUpSlot::ShowItem(skill, frame, icon);
        icon.SetNativeSize();
    }
};
REGISTER_COMPONENT(SkillEquipmentSlot);

// Adds what a skill does, and how often.
class SkillEquipmentDetailPanel : public LineUpDetail {
public:
    void Bind(Binder& bind) override {
        LineUpDetail::Bind(bind);
        BIND(m_detailDescriptionText, m_detailCooldownText);
        BIND_ACTIONS(EquipSkillOnClick, RemoveSkillOnClick, CloseOnClick);
    }

private:
    void EquipSkillOnClick() { Equip(); }
    // The slot the panel was opened for is emptied, and then the tab hides the panel.
    void RemoveSkillOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        manager().lineUp().Equip(selected(), selectedSlot(), false);
        manager().HideDetail();
    }
    // The panel's Close button and the back key ask the tab to hide it, as its Remove does.
    void CloseOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_UI_CLOSE);
        manager().HideDetail();
    }
    // The back key closes the panel while it is showing.
    void OnAndroidBack() override {
        if (node().activeInScene()) manager().HideDetail();
    }
    void ShowFacts(const EquippableItem& item) override {
        const auto& skill = static_cast<const Skill&>(item);
        m_detailDescriptionText->SetText(skill.GetDescription());
        m_detailCooldownText->SetText(fmt::format("{}s", skill.GetTimeCooldown()));
    }

    int ShownLevel(const EquippableItem& item) const override {
        return static_cast<const Skill&>(item).GetStatsByLevel(item.level()).level;
    }

    // A skill's own lines, declared after the shared panel's fields where the skill panel lists them ahead of the
    // owned effect: the companion panel has neither, so they cannot stand among the fields both kinds share.
    Ref<Label> m_detailDescriptionText;
    Ref<Label> m_detailCooldownText;
};
REGISTER_COMPONENT(SkillEquipmentDetailPanel);

}  // namespace
