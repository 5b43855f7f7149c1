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
    // The node's icon at its native size.
    void ShowIcon(const MasteryNode& shown);
    // The frame of the node's state, and the grey of the frame and of the icon while the node is locked; the icon is
    // set first when `withIcon` holds.
    void ShowLook(MasteryTab tab, const MasteryNode& shown, bool withIcon);
    // The level text and the marks of the highest level and of a node without cap.
    void ShowLevel(MasteryTab tab, const MasteryNode& shown);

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
