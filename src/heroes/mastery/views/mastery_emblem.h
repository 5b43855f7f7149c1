#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "heroes/mastery/mastery.h"

class Image;
class Label;

// The face of a mastery node, on the tree and in the detail card alike: frame, icon and level.
class MasteryEmblem : public Component {
public:
    void Bind(Binder& bind) override;
    void Display(MasteryTab tab, const MasteryNode& shown);

private:
    Ref<Image> m_frame;
    Ref<Image> m_icon;
    Ref<Label> m_processText;
    Ref<Node> m_objectMaxLevel;
    Ref<Node> m_objectInfinity;
    // Each: below the highest level, then at it.
    std::vector<SpriteName> m_frameCommonSprites;
    std::vector<SpriteName> m_framePromotionSprites;
};
