#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class Label;

// A gain that rises from a card and fades, upright while the card turns.
class FlyText : public Component {
public:
    void Bind(Binder& bind) override;
    void OnStart() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

    Ref<Label> m_textFly;
    float m_textFlyPosY = 100;
    float m_flyDuration = 0.5f;
    float m_fadeDuration = 1;
    bool subText = false;

private:
    Tween mySequence;
};
