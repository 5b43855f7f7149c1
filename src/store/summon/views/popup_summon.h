#pragma once

#include <string>
#include <vector>

#include "core/event_payloads.h"
#include "core/unlocks.h"
#include "engine/tween/tween.h"
#include "ui/popups/popup.h"

class Label;
class ScrollView;
class Skeleton;
class PanelSummonInfo;
class PanelSummonMIInfo;
class SummonResult;

// One tab of the summon popup. Shortcuts know it by its number, whichever other tabs there are. Its header, content
// and rule stand together here, in place of lists kept in step by place (`m_tabUnlockConditions` of
// `TabUnlockCondition` records beside the headers and contents).
struct SummonTab {
    void Bind(Binder& bind) { BIND(number, header, content, unlock); }

    int number = 0;
    // With the children "icon" and "lock".
    Ref<Node> header;
    Ref<Node> content;
    UnlockRule unlock;
};

// The popup of the summon banners, with what they share: the tabs and their badges, the panel that explains video
// summons, and the ribbon that announces a summon level.
class PopupSummon : public Popup {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;
    void OnStart() override;

    void TabOnClick(int tabIndex);
    void ShowAdInfor(int summonAmount, int bigAmount, const std::string& skin, Action cb);
    void HideAdInfor(bool immediately);
    // Both levels count from 0.
    void ShowSummonLevelUp(int oldLevel, int currentLevel);

private:
    void Open() override;
    void Close() override;
    void CloseAllTab();
    void OnShortcut(PopupType type, const PopupData& data);
    void OnActiveTutorial(int tutorialId);
    // Brings a banner of the summon list into view for a tutorial step.
    void OnSnapScrollSummon(int entry);
    void OnAndroidBack() { HideAdInfor(/*immediately=*/true); }
    void GetAdOnClick();
    void FirstPurchaseOnClick();
    void ShowSummonInfoOnClick(int indexSummonType);
    void ShowSummonMIInfoOnClick();

    void UpdateAll();
    void UpdateTabUnlock();
    void UpdateNotiPremium();
    void UpdateNoticeSummon();
    void UpdateSummonAdsNoti();
    void UpdateFirstPurchaseButton();
    void UpdateFreeGemNoti();
    void OnSummonResultComplete(const EquippableItem* item);

    std::vector<SummonTab> m_tabs;
    UnlockRule m_talismanUnlockCondition;
    Ref<Node> m_selectedTabImage;
    Ref<SummonResult> m_summonResult;
    Ref<Node> m_freeGemNoti;
    Ref<Node> m_freeTalismanNoti;
    Ref<Node> m_noticePreimum;
    Ref<Node> m_noticeButtonSummonTalisman;
    Ref<Node> m_noticeSummon;
    Ref<Node> m_noticeButtonSummonToy;
    Ref<Node> m_summonAdsNoti;
    Ref<Node> m_buttonFirstPurchaseCharacter;
    Ref<Node> m_panelSummonLevelUp;
    Ref<Label> m_lastLevelText;
    Ref<Label> m_currentLevelText;
    Ref<Node> m_summonLevelUpDescription;
    Ref<Node> m_popupAd;
    Ref<PanelSummonInfo> m_panelSummonInfo;
    Ref<PanelSummonMIInfo> m_panelSummonMIInfo;
    // The summon list's one scroll view serves every jump and snap: a second handle (`m_summonScrollRect`) would
    // name the same view.
    Ref<ScrollView> m_summonScroll;
    Ref<ScrollView> m_packageScroll;
    Ref<ScrollView> m_specialScroll;
    std::vector<Ref<Node>> m_ramadanDecors;

    int m_currentTabIndex = -1;
    Tween m_selectedScaleTweener;
    Vec2 m_levelUpStart{};
    // At the same height, with x mirrored.
    Vec2 m_levelUpEnd{};
    Ref<Node> m_adPanel;
    Ref<Label> m_amountText;
    Ref<Label> m_nextAmountText;
    Ref<Label> m_maxAmountText;
    Ref<Skeleton> m_adFigure;
    Ref<Label> m_buttonGetText;
    // The get button's layout action runs this, the banner's video summon, and then closes the panel at once: the two
    // steps that the button's listeners would be replaced by at each showing, kept here as the one tap the layout
    // binds.
    Action m_adCallback;
    Tween m_levelUpSequence;
};
