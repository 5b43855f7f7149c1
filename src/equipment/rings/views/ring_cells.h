#pragma once

#include <string>

#include "engine/scene/component.h"

class Image;
class Label;
class ParticleSystem;
class RingEquipmentManager;
struct RingData;

// The picture of a kept ring: its frame, icon and two levels. The grid's cell, the dismantle-all cell and the card
// draw a ring alike, so their `UpdateInfor` is this one. It keeps the ring's id, not a `ringData` and `m_ring`: kept
// rings move in memory when one is collected or dismantled, and a ring held across that would be read after it moved.
class RingCell : public Component {
public:
    // From here the enhance level reads "MAX", whatever the grade's table allows.
    static constexpr int MAX_ENHANCE_LEVEL = 10;

    void Bind(Binder& bind) override;

    // The frame and the icon alone; false, with nothing drawn, for a ring without a definition.
    bool ShowPicture(const RingData& data);
    void ShowEnhanceLevel(const RingData& data);
    void ShowLevel(const RingData& data);
    const std::string& dataID() const { return m_ringDataID; }
    // None once the ring is dismantled.
    const RingData* ringData() const;

protected:
    // Keeps the ring's id, as a cell keeps its ring before it looks the definition up.
    void Keep(const RingData& data);
    // The enhance level, then the level.
    void UpdateInfor();

    bool m_showsMax = true;

private:
    Ref<Image> m_ringFrame;
    Ref<Image> m_ringIcon;
    Ref<Label> m_levelText;
    Ref<Label> m_enhanceLevelText;
    Color m_green;

    std::string m_ringDataID;
};

// A ring in the grid of the ring panel.
class RingEquipmentItem : public RingCell {
public:
    void Bind(Binder& bind) override;
    bool Init(const RingData& data, RingEquipmentManager& manager);
    void OnClick();

private:
    void OnSelect(RingEquipmentItem* selected);
    void OnRingEnhance(const std::string& ringDataID);
    void OnRingEquip(const std::string& ringDataID, bool toEquip);

    Ref<Node> m_equippedObject;
    Ref<Node> m_selectedObject;
    Ref<ParticleSystem> m_effectEnhance;
    Ref<RingEquipmentManager> m_manager;
};

// A ring that can be ticked for dismantling.
class RingDismantleSelecter : public RingCell {
public:
    RingDismantleSelecter() { m_showsMax = false; }

    void Bind(Binder& bind) override;
    bool Init(const RingData& data, RingEquipmentManager& manager);
    void Select(bool toSelect);
    void OnClick();

private:
    Ref<Node> m_selectedObject;
    Ref<RingEquipmentManager> m_manager;
    bool m_selected = false;
};
