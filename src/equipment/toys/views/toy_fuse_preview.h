#pragma once

#include "engine/scene/component.h"

class Image;
class Label;
class Toy;
struct ToyData;

// What a fuse may make of its target: one drawn result, with the rarity and the level cap before and after.
class ToyFusePreview : public Component {
public:
    void Bind(Binder& bind) override;
    // Without a target it shows nothing: the name, hero and level of a toy no longer chosen would stay.
    void UpdateTargetToy(const ToyData* target);
    // The result shown, which the fuse then gives; none without a target.
    const Toy* drawnResult() const { return m_drawn; }

private:
    Ref<Node> m_result;
    Ref<Image> m_frame;
    Ref<Image> m_icon;
    Ref<Label> m_level;
    Ref<Label> m_toyName;
    Ref<Label> m_hero;
    Ref<Node> m_unlockBuff;
    Ref<Label> m_lastRarity, m_targetRarity;
    Ref<Label> m_lastMaxLevel, m_targetMaxLevel;
    SpriteName m_randomIcon;
    Ref<Label> m_randomText;
    const Toy* m_drawn = nullptr;
};
