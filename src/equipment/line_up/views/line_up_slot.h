#pragma once

#include <vector>

#include "engine/assets/asset_name.h"
#include "engine/scene/component.h"

class EquippableItem;
class Image;
class LineUpManager;
class Skeleton;

// One slot of a line-up. Its number is its place among its siblings, and its manager keeps it current.
class LineUpSlot : public Component {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;

    // Takes its item from the saved line-up, which an equip writes before it tells of it, so it is handed no item.
    void Refresh();
    // Shows or hides the hand that asks for a tap. A locked slot never asks.
    void ReadyToEquip(bool isReady);
    // Stops waiting for a tap, locked or not: what a slot does when another slot has been equipped.
    void LeavePlacement();
    void PlayAnimUnlock();

    // Read from the sibling order when wanted, as the unlock rule is asked of the line-up, so there is no `Init`.
    int slotIndex() const { return node().siblingIndex(); }
    bool unlocked() const { return m_unlock; }
    const EquippableItem* item() const { return m_item; }

protected:
    virtual const SpriteName& FrameOf(const EquippableItem& item) const;
    // Gives the background the size of its kind, once its sprite is set; a kind that names none keeps its layout's.
    virtual void SizeBackground(Image&) const {}
    // Shows or hides the frame and the icon, as the slot holds an item or not: the frame, then the icon.
    virtual void ShowParts(Image& frame, Image& icon, bool shown) const;
    // Draws the item in the slot: its frame, then its icon.
    virtual void ShowItem(const EquippableItem& item, Image& frame, Image& icon) const;

private:
    void OnClick();
    // The slot keeps no `m_manager`: it finds the screen it stands in.
    LineUpManager& manager() const;

    // Declared in the skill slot's order, the background first and the unlock effect ahead of its animation; the
    // companion slot lists its animation and effect, in the other order, ahead of the background. One class keeps one
    // order, and it is the skill slot's, as the rest of the line-up's pieces.
    Ref<Image> m_image;
    // Locked, then unlocked.
    std::vector<SpriteName> m_bgSprites;
    Ref<Image> m_frame;
    Ref<Image> m_icon;
    Ref<Node> m_lock;
    Ref<Node> m_plus;
    Ref<Node> m_hand;
    Ref<Node> m_noti;
    Template m_effectUnlock;
    Ref<Skeleton> m_skeletonUnlock;
    SoundName m_audioEquip;

    const EquippableItem* m_item = nullptr;
    bool m_unlock = false;
    bool m_readyToEquip = false;
};
