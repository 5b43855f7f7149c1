#pragma once

#include <string>
#include <vector>

#include "core/types.h"
#include "engine/assets/asset_name.h"
#include "engine/scene/component.h"

class EquippableCell;
class EquippableItem;
class Image;
class Label;
class LineUp;
class LineUpDetail;
class LineUpSlot;

// The screen of a line-up: its slots above the grid of its catalogue. An item goes into a slot at once, or waits in
// the grid's place until the player taps one.
class LineUpManager : public Component {
public:
    struct Variant {
        const LineUp& lineUp;
        const char* impression;
        TutorialUIType tutorialStep;
        int lockedToastPosition;
        // No click for a tap on a slot, for Equip on an item that is not owned, or for the back key.
        bool quiet;
        // While an item waits for its slot, the footer's buttons go with the grid: only the slots and leaving act.
        bool placingHidesButtons = false;
        // The cells draw themselves again whenever they are shown anew, as the grid comes back from placing too.
        bool cellsRedrawAsShown = false;
    };

    explicit LineUpManager(Variant variant) : m_variant(variant) {}

    void Bind(Binder& bind) override;

    // The screen's impression, sent as it opens.
    void SendImpression() const;
    // The steps that draw the screen from the saved state, which each screen takes in its own order (the companion
    // screen draws its cells as its window shows, before it slides in): the slots; the cells made before, each drawn
    // again; the cells made at the first drawing only; the owned effect and the enhance-all state.
    void DrawSlots();
    void RedrawCells();
    void BuildGridOnce();
    void DrawTotals();
    // Hears what changes them until StopListeningWhileShown. Each screen calls it as it draws, beside its own equip
    // event, in its own order.
    void ListenToChanges();
    // Lets go of the screen's own four; each variant lets go of its own events beside them.
    void StopListeningWhileShown();

    void ShowDetail(const EquippableItem& item, int slotIndex);
    void HideDetail();

    void StartEquipmentProcess(const EquippableItem& item);
    void EndEquipmentProcess();
    // Tells whether there was an item to put into the slot.
    bool EquipHighestRarity(int slotIndex);
    void Enhance(const std::vector<const EquippableItem*>& items);

    // Plays one of the sounds that a quiet variant does without.
    void PlayFeedback(const SoundName& sound) const;

    const Variant& variant() const { return m_variant; }
    const LineUp& lineUp() const { return m_variant.lineUp; }
    // The item last picked to be equipped (`SelectedSkill`, `SelectedCompanion`), or null; a slot that waits for a
    // tap takes it.
    const EquippableItem* selected() const { return m_selected; }

protected:
    // Subscribes until the screen is closed. The subscriptions end where each screen's close puts it: the companion
    // screen lets them go before it leaves placing, the skill tab after.
    template <typename... Args, typename Handler>
    void ListenWhileShown(Event<Args...>& event, Handler handler) {
        Listen(event, std::move(handler));
    }

    // For the variant's equip event, with the slot it names.
    void OnEquip(int slotIndex);
    void UpdateOwnedEffectText();

private:
    void EnhanceAllOnClick();
    void SummonOnClick();

    void CreateCells();
    void DrawCell(EquippableCell& cell) const;
    // The grid back in place of the card of the pick, as an equip brings it back.
    void ShowCollection();
    // The cell of the item, or null when the item is of another kind.
    EquippableCell* FindCell(const std::string& itemID) const;
    void OnMerge(const std::string& itemID);
    void OnLevel(const std::string& itemID);
    void UpdateSlots();
    void UpdateCollection();
    void UpdateEnhanceables();

    const Variant m_variant;

    // Declared in the skill tab's order: the grid and the card of the pick come ahead of Enhance all, where the
    // companion screen lists them after the button's sprites.
    std::vector<Ref<LineUpSlot>> m_slots;
    Ref<LineUpDetail> m_detailPanel;
    Template m_itemSample;
    Ref<Node> m_itemContainer;
    Ref<Node> m_collection;
    Ref<Node> m_placing;
    Ref<Image> m_placedFrame;
    Ref<Image> m_placedIcon;
    Ref<Image> m_buttonEnhanceAll;
    // Dimmed, then available.
    std::vector<SpriteName> m_buttonSprites;
    Ref<Label> m_ownedEffectText;
    Ref<Node> m_buttonSummon;
    SoundName m_audioEnhance, m_audioSummonClick, m_audioEquip;

    std::vector<Ref<EquippableCell>> m_items;
    const EquippableItem* m_selected = nullptr;
    // Lit while some item can be enhanced or fused, which is asked at each redraw rather than kept
    // (`m_hasEnhanceable`, `m_hasFuseable`); the popup that hosts the screen is found above it when needed. It is the
    // Enhance all button's child "noti", taken from the layout once rather than looked for at every opening.
    Ref<Node> m_enhanceAllNoti;
};
