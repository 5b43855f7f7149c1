#pragma once

#include <vector>

#include "heroes/mastery/views/mastery_emblem.h"

// One node on a mastery board, with the branches that lead down from it to its parents.
class MasteryNodeUI : public Component {
public:
    void Bind(Binder& bind) override;
    void OnDisable() override;

    void Init(const MasteryNode& masteryNode, MasteryTab tab);
    // Both cells must stand in their places. The line is made from the board's template.
    void LinkTo(const MasteryNodeUI& parent, const Template& lineSample);
    void UpdateLineSprite();

    const MasteryNode* config = nullptr;
    MasteryTab masteryTab = MasteryTab::Common;

private:
    void UpdateUI();
    void OnEnhanceNode(const std::string& name);
    void SelectOnclick();

    // The frame, icon, level text and marks (`m_objecMaxLevel`, `m_objectInfinity`), with the frame's sprite pairs
    // (`m_frameCommonSprites`, `m_framePromotionSprites`); grey is a switch of each image, so there is no
    // `m_grayMaterial`. The level, cap and lock are read from the model at each redraw, so none of them is kept here
    // (`m_isInfinityLevel` and the like).
    Ref<MasteryEmblem> m_emblem;
    Ref<Node> m_outline;
    // Below the highest level, then at it.
    std::vector<SpriteName> m_lineSprites;
    Ref<Node> m_effectUpgrade;

    std::vector<Ref<Image>> m_lines;
};
