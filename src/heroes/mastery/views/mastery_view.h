#pragma once

#include "engine/tween/tween.h"
#include "heroes/mastery/views/mastery_emblem.h"
#include "ui/widgets/button_auto.h"

class Button;
class Toggle;

// The mastery tab of the hero popup. It switches between the two boards, shows the selected node, sells its levels
// for as long as the button is held and resets a tree for gems.
class MasteryView : public ButtonAuto {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    bool HasEnoughMoney() const override;
    bool IsReadyToUpgrade() const override;
    std::string GetNotification() const override;

private:
    // The point resource of a tab, and its balance.
    static ResourceType GetResourceIndex(MasteryTab tab);
    static double GetResourceMaterial(MasteryTab tab);

    Routine IOpenCommonTab();
    // The tab bar calls these only as a tab turns on, so a tab turning off never reaches them to be turned away.
    void TabCommonOnclick() { SwitchTab(MasteryTab::Common); }
    void TabPromotionOnclick() { SwitchTab(MasteryTab::Promotion); }
    void SwitchTab(MasteryTab tab);
    void ChooseCurrentNode();
    void UpdateNotis();
    void UpdateDetailMastery();

    void EnhanceOnclick();
    void Flash();

    // Whether the shown tree can be reset now; a toast says why not.
    bool CheckReset() const;
    void ResetOnclick();
    void PanelResetDisplayOnclick(bool active);

    void PanelInformationDisplayOnclick(bool active);
    void ShowNotificationPromotion();

    // The tab bar lights its chosen tab itself, so there are no `m_tabCommon` and `m_tabPromotion` highlights; and only
    // the common tab is ever turned on from here, so the promotion one (`m_togglePromotion`) needs no reference.
    Ref<Toggle> m_toggleCommon;
    Ref<Node> m_boardCommon;
    Ref<Node> m_boardPromotion;
    Ref<Node> m_notiCommon;
    Ref<Node> m_notiPromotion;
    Ref<Node> m_currentDisplay;
    Ref<Node> m_lockDisplay;
    Ref<Node> m_panelResetDisplay;
    Ref<Image> m_flash;
    // The selected node's face is a tree cell's: its frame, icon, level text and marks stand for `m_frameMastery`,
    // `m_iconMastery`, `m_textProcess`, `m_objectMaxLevel` and `m_objectInfinity`, and it keeps the frame's sprite
    // pairs (`m_frameCommonSprites`, `m_framePromotionSprites`). Grey is a switch of each image, so there is no
    // `m_grayScale` material.
    Ref<MasteryEmblem> m_emblem;
    Ref<Image> m_iconButtonEnhance;
    Ref<Button> m_buttonReset;
    Ref<Button> m_buttonEnhance;
    Ref<Node> m_objectBlockPromotion;
    Ref<Label> m_textCostEnhance;
    Ref<Label> m_textDescriptionCurrent;
    Ref<Label> m_textDescriptionNext;
    Ref<Label> m_textDescriptionMastery;

    Tween m_flashSequence;
    const MasteryNode* m_selectNode = nullptr;
    MasteryTab m_chooseMastery = MasteryTab::Common;
};
