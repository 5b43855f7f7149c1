#pragma once

#include <string>
#include <vector>

#include "castle/treasures/treasure_config.h"
#include "engine/scene/binder.h"
#include "ui/widgets/button_auto.h"

class Button;
class EquippableItem;
class Image;
class Label;

// The text of a treasure's effect, with the names of its companions or skills filled in and the figures of its
// current level.
std::string TreasureDescription(const TreasureData& treasure);
// An owned ATK or HP figure: up to a thousand as it is, from there on shortened.
std::string TreasureOwnedFigure(double value);

// The treasure room: one cell per group, a group's detail where treasures are bought, upgraded by holding the button
// and worn, the collection of all treasures, and what a treasure's effect names.
class PopupTreasure : public ButtonAuto {
public:
    static constexpr const char* M_DEFAULT_COLOR = "#FFFFFF";
    static constexpr const char* M_RED_COLOR = "red";

    void Bind(Binder& bind) override;
    void OnCreate() override;
    void OnEnable() override;

    bool HasEnoughMoney() const override;
    bool IsReadyToUpgrade() const override;
    std::string GetNotification() const override;

    void InforDetailOnClick(const std::string& treasureId, int detailIndex);
    // "target", "impact" and "immediately" name the three parts of a bonus; -1 for anything else.
    static int LinkIndex(const std::string& link);

    const std::string& currentSelected() const { return m_currentSelected; }
    const std::string& currentGroupId() const { return m_currentGroupId; }

private:
    void UpdateGroup();
    void GroupCellOnClick(int group);
    void SelectTreasureGroup(const std::string& treasureGroupId);
    void UpdateDetailGroupUI();
    void UpdateSelectedDetail(const TreasureData& treasure, bool owned, bool upgradable, bool worn);
    void UpdateCostLines(const TreasureData& treasure, bool owned);

    void PickOnclick(int index);
    void NextOnclick(int index);
    void BuyOnClick();
    void EnhanceOnClick();
    void EquipOnClick();
    void CollectionOnClick();
    void GroupDetailOnClick();
    void CloseOnClick();
    void CloseGroupDetailOnClick();
    void CloseCollectionOnClick();
    void CloseInforOnClick();
    void OnAndroidBack();
    void DescriptionLinkOnClick(const std::string& link);
    void OnEnoughMaterial() {}

    void OnBuyTreasure(const std::string& treasureId);
    void OnEquipTreasure(const std::string& group, const std::string& treasureId);
    void OnUpdateTreasure(const std::string& treasureId);

    void ShowGroupDetail(bool show);
    void ShowCollection(bool show);
    void ShowInforDetail(bool show);
    void ShowPanel(Node& panel, bool show);
    void UpdateCollectionUI();
    void UpdateUiInfoDisplay(int treasureIndex);
    void UpdateMergeProcess(Node& cell, const EquippableItem& item, bool equip);

    Ref<Node> m_displayUI;
    std::vector<Ref<Node>> m_itemGroups;
    Ref<Node> m_panelCollection;
    Ref<Node> m_container;
    Template m_groupSample;
    Template m_treasureDetailSample;
    Ref<Node> m_panelGroupDetail;
    Ref<Node> m_notiFirst;
    Ref<Image> m_icon;
    Ref<Button> m_buttonEnhance;
    Ref<Button> m_buttonBuy;
    Ref<Button> m_buttonEquip;
    Ref<Label> m_titleTreasureText;
    Ref<Label> m_levelTreasureText;
    Ref<Label> m_descriptionText;
    Ref<Label> m_onwedEffectATKText;
    Ref<Label> m_onwedEffectHPText;
    Ref<Label> m_titleCostText;
    Ref<Label> m_goldCostText;
    Ref<Label> m_silverCostText;
    Ref<Label> m_copperCostText;
    Ref<Label> m_titleGroupText;
    std::vector<Ref<Node>> m_itemTreasures;
    Color m_colorEnable;
    Color m_colorDisable;
    SoundName m_audioBuy;
    Ref<Node> m_panelInfor;
    Ref<Node> m_containerInfor;
    Template m_itemInforSample;
    Ref<Label> m_titleInforText;

    const std::vector<TreasureGroup>* m_groupConfig = nullptr;
    std::vector<std::string> m_treasureIds;
    std::string m_currentSelected;
    std::string m_currentGroupId;
    std::string m_detailId;
    int m_detailIndex = 0;
    int m_selected = 0;
    bool m_updateGroup = false;
    bool m_enoughGoldCost = true;
    bool m_enoughSilverCost = true;
    bool m_enoughCopperCost = true;
};
