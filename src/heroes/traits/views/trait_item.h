#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "heroes/traits/trait_config.h"

class ClipPlayer;
class Image;
class Label;

// One trait slot of the trait tab; its place among its siblings is its slot. It rolls, flips and celebrates, and a
// tap locks it.
class TraitItem : public Component {
public:
    struct Outcome {
        bool changed = false;
        bool rare = false;
    };

    void Bind(Binder& bind) override;
    void OnEnable() override;
    void OnDisable() override;

    // Rolls a free slot. The trait is the player's from this call on, however long the flip takes to show it.
    Outcome ChangeTrait(bool useEffect);
    // Each roll of the run booked its trait as it took the slot, so the end of the run has only the free cell's flag
    // left.
    void StopAuto() {
        if (!m_lock) m_changing = false;
    }

private:
    void OnClick();
    void UpdateTrait(bool fromChange);
    void UpdateLock();
    void Flip(Trait trait);

    void PlayHighLevelEffect();
    void FirstAnimComplete();
    void ClaimRareTraitComplete();

    Ref<Node> m_container;
    // What the two clips animate over the card, and show and hide themselves; held only to be put away when a
    // celebration is cut off.
    Ref<Node> m_celebration;
    Ref<Image> m_frame;
    Ref<Image> m_rarityIcon;
    Ref<Image> m_setIcon;
    Ref<Image> m_lockIcon;
    Ref<Label> m_descriptionText;
    // Each: locked, then free.
    std::vector<SpriteName> m_frameSprites;
    std::vector<SpriteName> m_lockSprites;
    SpriteName m_setNullSprite;
    ClipName m_clipFirst;
    ClipName m_clipSecond;
    SoundName m_audioCollectS;
    SoundName m_audioCollectSS;

    int m_slotIndex = 0;
    // Read by nothing outside the cell, so there is no `isLock`.
    bool m_lock = false;
    // Its `empty()` tells an empty slot, so no `m_traitNull` is kept. The controller moves a slot's bonus from the
    // trait it held to the one it takes, so the cell keeps no booked trait (`m_lastTrait`) and moves none itself
    // (`UpdateTraitStats`). The record of its type is looked up where it is read rather than kept (`m_config`).
    Trait m_trait;
    Ref<ClipPlayer> m_claimRareTraitAnimation;
    bool m_changing = false;
};
