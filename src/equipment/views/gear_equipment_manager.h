#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/event_payloads.h"
#include "equipment/views/panel_host.h"

class EquippableCell;
class Image;
class ItemCard;
class Label;
class ScrollView;
struct GearKind;

// The panel of one kind of counted gear: every item of the kind in a grid, the selected one in detail, and the
// buttons that enhance and equip it.
class GearEquipmentManager : public OverlaidPanel {
public:
    struct Variant {
        GearType type;
        const char* impression;
        // The stat that the total line and the detail's two effect lines name. Without one, each item counts towards
        // its own.
        std::optional<PlayerStats> stat;
        TutorialUIType tutorialStep = TutorialUIType::SummonGear;
        PopupData summonTab{};
        // Earrings come from a dungeon's chests, so their link leads to its entry instead of the summon popup.
        bool linksToDungeon = false;
        bool silentBack = false;
        bool cellsFillTowardsFuse = false;
    };

    void Bind(Binder& bind) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void EnhanceOnClick();
    void EnhanceAllOnClick();
    void EquipOnClick();
    void SummonOnClick();
    void OnOpenComplete();
    void OnAndroidBack() override;

    // Sets every cell's outline itself, so there is no `itemSelectedEvent` for the cells to answer.
    void SelectItem(EquippableCell* selected);

protected:
    explicit GearEquipmentManager(Variant variant);

private:
    EquippableCell* FindCell(const std::string& itemID) const;
    bool CanEquip(const EquippableCell& cell) const;
    // The merges, the result popups and their sound are the batch's that the line-ups share; the panel only redraws.
    void Enhance(const std::vector<const EquippableItem*>& items);

    // The card draws the copies with the rest of the item, so there is no `UpdateMergeProcess` of its own.
    void UpdateItemInfor();
    void CompareStatsValue();
    // The sum is the one the enhance results and the line-ups make too.
    void UpdateOwnedEffectText();
    // The kind answers for the enhanceable and the fuseable items at once, so there are no `m_hasEnhanceable` and
    // `m_hasFuseable` flags, nor a `HasItemEnhanceable` and a `HasItemFuseable` asked apart.
    void UpdateEnhanceables();
    // The walk over the kind's items is MainModel's, which the slots' and the bottom bar's badges ask as well; the
    // panel only finds the cell of its answer.
    EquippableCell* FindBestChoice() const;
    void UpdateBestChoice();

    // The cells' own answers to their item's level and equip events (`OnWeaponEnhance`, `OnWeaponEquip`), here for
    // every kind. `OnEquip` is the panel's own `OnEquipWeapon` too; its flag (`isEquip`) is not read. There is no
    // `OnUpdateItemNoti`: the panel redraws right after its own enhancements, and the notification a fuse raises
    // later changes nothing more.
    void OnLevelChanged(const std::string& itemID, int level);
    void OnEquip(const std::string& itemID, bool toEquip);

    void SetLook(Image& button, bool available) const;

    const Variant m_variant;
    // No list of the kind's items of its own (`m_weapons`, `m_armors`, `m_earrings`, `m_talismans`): the kind hands
    // out its catalogue whenever asked.
    const GearKind& m_kind;

    // One class serves the four kinds, so no field carries a kind's name: the detail's icon, frame, name, rarity,
    // level and copies (`m_weaponIcon`, `m_weaponIconRarityImage`, `m_weaponNameText`, `m_weaponRarityText`,
    // `m_weaponLevelText`, `m_weaponMergeProcessText` and the other kinds' like them, and the bar `m_mergeProcess`)
    // sit in the card every detail view shares, and its two effect lines (`m_weaponOwnedEffectText`,
    // `m_weaponEquippedEffectText`) follow.
    Ref<ItemCard> m_itemCard;
    Ref<Label> m_ownedEffect;
    Ref<Label> m_equippedEffect;
    // The markers are labels that carry their own text, so there are no `m_higherComparativeText` and
    // `m_lowerComparativeText`.
    Ref<Label> m_higherComparative;
    Ref<Label> m_lowerComparative;
    Ref<ScrollView> m_itemContainer;
    Template m_itemSample;
    Ref<Image> m_buttonEnhance;
    Ref<Image> m_buttonEquip;
    Ref<Image> m_buttonEnhanceAll;
    // No `m_buttonSummon`: the link button never changes its look, and the layout binds its tap.
    Ref<Label> m_ownedEffectText;
    // Dimmed, then available.
    std::vector<SpriteName> m_buttonSprites;
    SoundName m_audioEnhance;
    SoundName m_audioEquip;
    SoundName m_audioSummonClick;

    Ref<EquippableCell> m_selected;
    std::vector<Ref<EquippableCell>> m_items;
    Ref<Node> m_enhanceAllNoti;
    Ref<Node> m_equipNoti;
};
