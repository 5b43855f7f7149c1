#pragma once

#include <string>
#include <vector>

#include "equipment/slot_unlock.h"

class EquippableItem;
class Node;
template <class T>
class Ref;

// A catalogue from which the player fills a row of slots: the skills, or the companions. It keeps no state, and
// answers from the models of its kind.
class LineUp {
public:
    static constexpr int NO_SLOT = -1;

    static const LineUp& Skills();
    static const LineUp& Companions();

    virtual ~LineUp() = default;

    // From common to exotic.
    virtual std::vector<const EquippableItem*> items() const = 0;
    virtual void Equip(const EquippableItem& item, int slotIndex, bool toEquip) const = 0;

    const EquippableItem* ItemIn(int slotIndex) const;
    // The first slot that holds the item, or NO_SLOT.
    int SlotOf(const EquippableItem& item) const;
    // Whether some slot holds the item; the skills ask the main model, which keeps their slots.
    virtual bool IsEquipped(const EquippableItem& item) const { return SlotOf(item) != NO_SLOT; }

    bool IsSlotUnlocked(int slotIndex) const {
        return SlotUnlock::IsOpen(slotRules(), slotIndex, ItemIn(slotIndex) != nullptr);
    }
    // Open and empty; the skills ask the main model, which keeps their slots.
    virtual bool IsSlotAvailable(int slotIndex) const;
    std::string UnlockHint(int slotIndex) const;

    // The last of the catalogue that is collected and in no slot, or null.
    const EquippableItem* FindHighestRarity() const;

    // What the stars add to the owned effect of the kind, in percent of attack.
    virtual float StarBonus() const = 0;

    // Once the tutorial has taught the other way, Equip fills the first free slot without asking.
    virtual bool IsTutorialCompleted() const = 0;

    // A toast, and the elements handed to the tutorial, through the door of the line-up's kind.
    virtual void ShowNotification(const std::string& content, int startPosHeight) const = 0;
    virtual void UpdateReferenceTutorial(int tutorialIndex, const std::vector<Ref<Node>>& references) const = 0;

private:
    virtual const std::vector<std::string>& slots() const = 0;
    virtual const std::vector<SlotUnlockConfig>& slotRules() const = 0;
    virtual const EquippableItem* Find(const std::string& itemID) const = 0;
};
