#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "equipment/toys/toy_data.h"

class FuseMaterialToy;
class Image;
class Label;
class ParticleSystem;
class ToyEquipmentManager;
class ToyFusePanel;

// A kept toy in a grid: its picture, level, lock and the hero who wears it. The toy panel's and the fuse panel's cells
// keep their record and these references here, as the fuse grid's cell is set up and refreshed as the toy panel's.
class ToyCell : public Component {
public:
    void Bind(Binder& bind) override;

    // The toy's definition is reached through it whenever needed, so no cell keeps an `m_toy` beside it.
    const ToyHandle& toyData() const { return m_toyData; }
    const std::string& dataID() const { return m_toyData->toyDataID; }

protected:
    // Keeps the record; the cell keeps its panel next, then looks the definition up.
    void Keep(ToyHandle toy) { m_toyData = std::move(toy); }
    // False for a toy without a definition, whose cell destroys itself; else the cell is filled and its icon shown.
    bool LookUp();
    virtual void UpdateInfor();
    void ShowIconAtNativeSize();

private:
    ToyHandle m_toyData;
    Ref<Image> m_frame;
    Ref<Image> m_icon;
    Ref<Label> m_level;
    Ref<Label> m_wearer;
    Ref<Node> m_lock;
};

// A toy in the toy panel.
class ToyEquipmentItem : public ToyCell {
public:
    void Bind(Binder& bind) override;
    bool Init(ToyHandle toy, ToyEquipmentManager& manager);
    void OnClick();

private:
    void UpdateInfor() override;
    void OnSelect(ToyEquipmentItem* selected);
    void OnEnhanceToy(const ToyHandle& toy);
    // Every cell, whichever toy was put on or taken off.
    void OnEquipToy(const std::string& /*toyDataID*/, const std::string& /*characterID*/, bool /*toEquip*/) {
        UpdateInfor();
    }
    void OnActivateLock(const ToyHandle& toy, bool toLock);
    void OnFuseToy(const std::vector<ToyHandle>& fusedToys, const std::vector<ToyHandle>& materials);

    Ref<Node> m_selected;
    Ref<Node> m_highlight;
    Ref<ParticleSystem> m_effectEnhance;
    Ref<ToyEquipmentManager> m_manager;
};

// A toy in the fuse panel. It is masked while it cannot be chosen, and ticked while it is part of the fuse.
class ToyFuseItem : public ToyCell {
public:
    void Bind(Binder& bind) override;
    bool Init(ToyHandle toy, ToyFusePanel& manager);
    void OnClick();

private:
    void OnSelectFuseTargetToy(const ToyHandle& target);
    void OnSelectMaterialToy(const ToyHandle& toy, FuseMaterialToy* slot);
    void OnEnoughFuseMaterial();
    void UpdateMarks();

    Ref<ToyFusePanel> m_manager;
    Ref<FuseMaterialToy> m_materialSlot;
    bool m_isTargetToyFuse = false;
    // Whether this toy may go into a slot of the current target: of its rarity, not the target, and worn by no hero.
    bool m_suitsTarget = true;
    Ref<Node> m_tick;
    Ref<Node> m_selected;
    Ref<Node> m_mask;
};
