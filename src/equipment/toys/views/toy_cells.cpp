/*
 * Runs the grid cells of the toy panel and the fuse panel. Init keeps the record and the panel,
 * looks up the definition, and starts listening only if that succeeds, so a cell that destroyed
 * itself registers no handlers and its caller gets false. From then on events drive the cells: a
 * tap goes to the panel or to ToyController, and a cell changes its marks when it hears the
 * outcome.
 */
#include "equipment/toys/views/toy_cells.h"

#include "core/game_constant.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/widgets.h"
#include "equipment/toys/toy_config.h"
#include "equipment/toys/toy_controller.h"
#include "equipment/toys/toy_fuse_plan.h"
#include "equipment/toys/toy_model.h"
#include "equipment/toys/views/fuse_sockets.h"
#include "equipment/toys/views/toy_equipment_manager.h"
#include "equipment/toys/views/toy_fuse_panel.h"
#include "equipment/toys/views/toy_look.h"
#include "equipment/views/item_look.h"
#include "heroes/roster/character_model.h"
#include "services/sound_manager.h"
#include "ui/ui_config.h"

REGISTER_COMPONENT(ToyEquipmentItem);
REGISTER_COMPONENT(ToyFuseItem);

void ToyCell::Bind(Binder& bind) {
    BIND(m_frame, m_icon, m_level, m_wearer, m_lock);
}

bool ToyCell::LookUp() {
    // This check must come first, because UpdateInfor and ShowIconAtNativeSize both use the
    // definition unchecked.
    if (!m_toyData->GetToy()) {
        node().Destroy();
        return false;
    }
    UpdateInfor();
    ShowIconAtNativeSize();
    return true;
}

void ToyCell::UpdateInfor() {
    // Named after its toy, so that scripted plays and tests can find a toy's cell in the grid.
    node().SetName(m_toyData->toyID);
    m_wearer->SetText(ToyLook::Portrait(ToyModel::GetToyEquippedCharacter(*m_toyData)));
    // The round plate under the portrait goes with it: empty, it would mark a wearer who is not there.
    m_wearer->node().parent()->SetActive(!m_wearer->text().empty());
    ItemLook::ShowLevel(m_toyData->toyEnhanceLevel, *m_level);
    m_frame->SetSprite(UIConfig::Get().GetRarityFrame(m_toyData->GetToy()->rarity));
    m_lock->SetActive(m_toyData->locked);
}

void ToyCell::ShowIconAtNativeSize() {
    m_icon->SetSprite(m_toyData->GetToy()->GetIcon());
    m_icon->SetNativeSize();
}

void ToyEquipmentItem::Bind(Binder& bind) {
    ToyCell::Bind(bind);
    BIND(m_selected, m_highlight, m_effectEnhance);
    BIND_ACTIONS(OnClick);
}

bool ToyEquipmentItem::Init(ToyHandle toy, ToyEquipmentManager& manager) {
    Keep(std::move(toy));
    m_manager = manager;
    if (!LookUp()) return false;
    Listen(ToyEquipmentManager::selectItemEvent, &ToyEquipmentItem::OnSelect);
    Listen(ToyController::enhanceToyEvent, &ToyEquipmentItem::OnEnhanceToy);
    Listen(ToyController::equipToyEvent, &ToyEquipmentItem::OnEquipToy);
    Listen(ToyController::activateToyLockEvent, &ToyEquipmentItem::OnActivateLock);
    Listen(ToyController::fuseToyEvent, &ToyEquipmentItem::OnFuseToy);
    return true;
}

void ToyEquipmentItem::UpdateInfor() {
    ToyCell::UpdateInfor();
    m_highlight->SetActive(toyData()->GetToy()->bonusUniqueSkillCharacterID == CharacterModel::currentCharacter());
}

void ToyEquipmentItem::OnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    // The cell does not mark itself: the panel raises selectItemEvent, and OnSelect then lights
    // this cell and clears the one chosen before.
    m_manager->SelectItem(this);
}

void ToyEquipmentItem::OnSelect(ToyEquipmentItem* selected) {
    m_selected->SetActive(selected == this);
}

void ToyEquipmentItem::OnEnhanceToy(const ToyHandle& toy) {
    if (toy != toyData()) return;
    m_effectEnhance->Restart();
    UpdateInfor();
}

void ToyEquipmentItem::OnActivateLock(const ToyHandle& toy, bool) {
    if (toy == toyData()) UpdateInfor();
}

void ToyEquipmentItem::OnFuseToy(const std::vector<ToyHandle>& fusedToys, const std::vector<ToyHandle>&) {
    if (std::ranges::count(fusedToys, toyData()) == 0) return;
    UpdateInfor();
    // UpdateInfor leaves the icon alone, so a fused toy, whose definition may have changed, needs
    // it set again here.
    ShowIconAtNativeSize();
}

void ToyFuseItem::Bind(Binder& bind) {
    ToyCell::Bind(bind);
    BIND(m_tick, m_selected, m_mask);
    BIND_ACTIONS(OnClick);
}

bool ToyFuseItem::Init(ToyHandle toy, ToyFusePanel& manager) {
    Keep(std::move(toy));
    m_manager = manager;
    if (!LookUp()) return false;
    Listen(ToyController::selectFuseTargetToyEvent, &ToyFuseItem::OnSelectFuseTargetToy);
    Listen(ToyController::selectMaterialToyEvent, &ToyFuseItem::OnSelectMaterialToy);
    Listen(ToyController::enoughFuseMaterialEvent, &ToyFuseItem::OnEnoughFuseMaterial);
    return true;
}

void ToyFuseItem::OnSelectFuseTargetToy(const ToyHandle& target) {
    m_isTargetToyFuse = target == toyData();
    // With no target every toy suits, which leaves the cells open for choosing one.
    m_suitsTarget = !target || ToyFusePlan::CanBeMaterial(*toyData(), *target);
    // A new target frees every cell of its slot at once: a former material of another rarity would otherwise come
    // unmasked when the new target clears that slot, and could be spent on a toy it does not match.
    m_materialSlot = nullptr;
    UpdateMarks();
}

void ToyFuseItem::OnSelectMaterialToy(const ToyHandle& toy, FuseMaterialToy* slot) {
    if (m_isTargetToyFuse) return;
    if (toy) {
        // Another toy placed changes nothing here.
        if (toy != toyData() || m_materialSlot) return;
        // The slot is remembered so that a tap can release the toy from it and a later clearing
        // event can be matched to this cell.
        m_materialSlot = slot;
        m_mask->SetActive(true);
        m_tick->SetActive(true);
        return;
    }
    if (slot == m_materialSlot.get()) {
        // A new target would already have reset m_materialSlot, so the target is still the one
        // this toy was placed for, and the mask can go without another look at m_suitsTarget.
        m_materialSlot = nullptr;
        m_tick->SetActive(false);
        m_mask->SetActive(false);
    } else {
        // Another slot was emptied, which may end the masking of the whole grid by
        // OnEnoughFuseMaterial. Spare toys that suit the target open again, while those in other
        // slots or unfit for the target stay masked.
        m_mask->SetActive(m_materialSlot || !m_suitsTarget);
    }
}

void ToyFuseItem::OnEnoughFuseMaterial() {
    // Ticks and m_materialSlot are left as they are, so a chosen toy can still be tapped to
    // release it.
    m_mask->SetActive(true);
}

void ToyFuseItem::UpdateMarks() {
    const bool chosen = m_isTargetToyFuse || m_materialSlot;
    m_tick->SetActive(chosen);
    m_selected->SetActive(m_isTargetToyFuse);
    m_mask->SetActive(chosen || !m_suitsTarget);
}

void ToyFuseItem::OnClick() {
    // The mask is state as well as looks: it decides what a tap means. An unmasked toy is offered
    // to the panel, a masked one in a slot is taken out, the masked target is deselected, and a
    // tap on any other masked toy does nothing.
    if (!m_mask->active()) {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        m_manager->SelectToy(toyData());
    } else if (m_materialSlot) {
        ToyController::SelectMaterialToy(nullptr, m_materialSlot.get());
    } else if (m_isTargetToyFuse) {
        ToyController::SelectTargetFuseToy(nullptr);
    }
}
