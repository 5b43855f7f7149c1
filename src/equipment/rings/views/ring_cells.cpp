#include "equipment/rings/views/ring_cells.h"

#include <fmt/format.h>

#include "core/game_constant.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/widgets.h"
#include "equipment/rings/ring_config.h"
#include "equipment/rings/ring_controller.h"
#include "equipment/rings/ring_model.h"
#include "equipment/rings/views/ring_equipment_manager.h"
#include "equipment/views/item_look.h"
#include "services/sound_manager.h"
#include "ui/ui_config.h"

REGISTER_COMPONENT(RingCell);
REGISTER_COMPONENT(RingEquipmentItem);
REGISTER_COMPONENT(RingDismantleSelecter);

void RingCell::Bind(Binder& bind) {
    BIND(m_ringFrame, m_ringIcon, m_levelText, m_enhanceLevelText, m_green);
}

const RingData* RingCell::ringData() const {
    return RingModel::GetRingData(m_ringDataID);
}

void RingCell::Keep(const RingData& data) {
    m_ringDataID = data.ringDataID;
}

bool RingCell::ShowPicture(const RingData& data) {
    const Ring* ring = data.GetRing();
    // A ring without grade settings would crash the details that read them, and one without an id could not be found
    // again by its cell: both are left out like a ring without a definition.
    if (!ring || !RingModel::ringConfig->GetRingRarityConfig(data.grade()) || data.ringDataID.empty()) return false;

    m_ringIcon->SetSprite(ring->itemIcon);
    m_ringIcon->SetNativeSize();
    m_ringFrame->SetSprite(UIConfig::Get().GetRarityFrame(static_cast<ItemRarity>(data.ringRarity)));
    return true;
}

void RingCell::UpdateInfor() {
    const RingData& data = *ringData();
    ShowEnhanceLevel(data);
    ShowLevel(data);
}

void RingCell::ShowEnhanceLevel(const RingData& data) {
    const bool max = m_showsMax && data.ringEnhanceLevel == MAX_ENHANCE_LEVEL;
    if (max) {
        m_enhanceLevelText->SetText("MAX");
    } else {
        m_enhanceLevelText->SetText(data.ringEnhanceLevel > 0 ? fmt::format("+{}", data.ringEnhanceLevel) : "");
    }
    // Only the cells that can read "MAX" colour the text; a dismantle-all cell leaves it as it stands.
    if (m_showsMax) m_enhanceLevelText->SetColor(max ? m_green : Color{});
}

void RingCell::ShowLevel(const RingData& data) {
    ItemLook::ShowLevel(data.ringLevel, *m_levelText);
}

void RingEquipmentItem::Bind(Binder& bind) {
    RingCell::Bind(bind);
    BIND(m_equippedObject, m_selectedObject, m_effectEnhance);
    BIND_ACTIONS(OnClick);
}

bool RingEquipmentItem::Init(const RingData& data, RingEquipmentManager& manager) {
    m_manager = manager;
    Keep(data);
    if (!ShowPicture(data)) {
        node().Destroy();
        return false;
    }
    // Named for its ring, as every cell of a list is: under the template's name no cell could be found by path.
    node().SetName(data.ringID);

    Listen(RingEquipmentManager::selectItemEvent, &RingEquipmentItem::OnSelect);
    Listen(RingController::enhanceRingEvent, &RingEquipmentItem::OnRingEnhance);
    Listen(RingController::equipRingEvent, &RingEquipmentItem::OnRingEquip);
    const bool worn = &data == RingModel::equippedRing();
    if (worn) m_manager->SelectItem(this);
    m_equippedObject->SetActive(worn);
    UpdateInfor();
    return true;
}

void RingEquipmentItem::OnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    m_manager->SelectItem(this);
}

void RingEquipmentItem::OnSelect(RingEquipmentItem* selected) {
    m_selectedObject->SetActive(selected == this);
}

// Both answer only while the cell's ring is still kept: drawing a ring gone would read its missing record and crash.
void RingEquipmentItem::OnRingEnhance(const std::string& ringDataID) {
    if (ringDataID != dataID() || !ringData()) return;
    m_effectEnhance->Restart();
    m_manager->SelectItem(this);
    UpdateInfor();
}

void RingEquipmentItem::OnRingEquip(const std::string& ringDataID, bool) {
    const RingData* ring = ringData();
    // A ring gone and no ring worn are both none: matched as they stand, the gone ring would be marked worn.
    m_equippedObject->SetActive(ring && ring == RingModel::equippedRing());
    if (ringDataID == dataID() && ringData()) m_manager->SelectItem(this);
}

void RingDismantleSelecter::Bind(Binder& bind) {
    RingCell::Bind(bind);
    BIND(m_selectedObject);
    BIND_ACTIONS(OnClick);
}

bool RingDismantleSelecter::Init(const RingData& data, RingEquipmentManager& manager) {
    m_manager = manager;
    Keep(data);
    if (!ShowPicture(data)) {
        node().Destroy();
        return false;
    }
    // Named for its ring, as every cell of a list is: under the template's name no cell could be found by path.
    node().SetName(data.ringID);
    UpdateInfor();
    return true;
}

void RingDismantleSelecter::Select(bool toSelect) {
    m_selected = toSelect;
    m_manager->SelectDismantleSelecter(*this, toSelect);
    m_selectedObject->SetActive(toSelect);
}

void RingDismantleSelecter::OnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    Select(!m_selected);
}
