#pragma once

#include <string>
#include <vector>

#include "engine/scene/binder.h"
#include "engine/tween/tween.h"
#include "ui/popups/modal_popup.h"

class Image;
class Label;
class ResearchNode;
class ResearchNodeUI;

// One step of the research tree on screen: its icon, its level, the clock while it is researched.
class ResearchNodeUI : public Component {
public:
    void Bind(Binder& bind) override;
    void OnDestroy() override;

    void Init(const ResearchNode& node);
    void AddLine(Image& newLine);
    void UpdateLineSprite();
    void OnClick();
    const ResearchNode* Node() const { return m_node; }

private:
    void UpdateUI();

    Ref<Image> m_frame, m_icon, m_process;
    Ref<Label> m_processText;
    Ref<::Node> m_iconClock, m_outline, m_noti;
    // The engine greys an image itself, so the node keeps no grey material (`m_grayMaterial`).
    std::vector<SpriteName> m_frameSprites, m_lineSprites;
    const ResearchNode* m_node = nullptr;
    bool m_unlocked = false;
    bool m_isMaxLevel = false;
    int m_maxLevel = 0;
    int m_currentLevel = -1;
    float m_cost = 0;
    std::vector<Ref<Image>> m_lines;
    std::vector<Subscription> m_handlers;
};

// The research tree: choose a node, research it against the clock, skip with gems or videos, claim what it gives.
class ResearchUIManager : public ModalPopup {
public:
    ResearchUIManager() : ModalPopup(SecondZonePopupType::Research) {}

    void Bind(Binder& bind) override;
    void OnStart() override;

    void EnhanceOnClick();
    void SkipWithGemOnClick();
    void SkipWithAdOnClick();
    void CloseResultOnClick();
    void CloseOnClick();

private:
    void OnAndroidBack() override;
    Routine InitResearchTree();
    void ScrollToTargetNode(const ResearchNode* node);
    void UpdateCurrentNodeInfor();
    void UpdateEnhancingInfor();
    void ShowEnhanceResult();
    bool CanEnhance() const;

    void OnSelectNode(const ResearchNode* node);
    void OnUpdateEnhanceTime();
    void OnEnhanceNode(const std::string& name);
    void OnEnhanceComplete(const std::string& name);
    void OnSkipEnhance();
    void OnUpdateResource(ResourceType type, double value);

    Ref<::Node> m_generalContainer;
    Template m_itemContainerSample, m_itemSample, m_lineSample;
    Ref<Image> m_selectedFrame, m_selectedIcon;
    Ref<Label> m_currentDescriptionText, m_nextDescriptionText;
    Ref<Image> m_enhanceProcess;
    Ref<Label> m_enhanceProcessText, m_enhanceTimeText, m_enhanceCostText;
    Ref<Image> m_buttonEnhance;
    Ref<::Node> m_currentNodeNoti;
    Ref<::Node> m_maxLevelObject;
    Ref<Label> m_maxLevelDescriptionText;
    Ref<::Node> m_lockObject;
    Ref<Label> m_lockDescriptionText;
    Ref<::Node> m_enhancingMask;
    Ref<Label> m_enhancingNodeNameText, m_enhanceTimerText, m_skipCostText;
    Ref<Image> m_buttonSkipGemImage;
    Ref<::Node> m_buttonSkipWithAd;
    Ref<Label> m_skipWithAdTitleText, m_skipWithAdText;
    Ref<::Node> m_resultObject, m_resultPanel;
    Ref<Image> m_resultIcon;
    Ref<Label> m_resultNameText, m_resultDescriptionText;
    Ref<::Node> m_buttonClose;
    std::vector<SpriteName> m_itemFrameSprites;
    SpriteName m_itemFrameNullSprite;
    std::vector<SpriteName> m_buttonSprites;
    // The engine greys an image itself, so the screen keeps no grey material (`m_grayMaterial`).
    SoundName m_audioEnhance, m_audioEnhanceComplete;

    std::vector<Ref<::Node>> m_itemContainers;
    std::vector<Ref<ResearchNodeUI>> m_nodes;
    const ResearchNode* m_selected = nullptr;
    bool m_hasEnoughMoney = false;
    int m_dots = -1;
    Tween m_scrollTweener;
};
