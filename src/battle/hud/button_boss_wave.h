#pragma once

#include "core/types.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class Button;

// Springs the fight-the-boss button onto the screen after a lost boss wave, once no popup covers it.
class ButtonBossWave : public Component {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;
    void OnStart() override { Hide(); }
    // The show runs on the shared host, which would otherwise spring a button that is gone.
    void OnDestroy() override { m_showRoutine.Stop(); }

    void PlayAnim();

private:
    void OnFinishBossWave(bool completed);
    void OnStartMode(PlayMode playMode, int difficulty);
    void ShowSoon();
    Routine ShowWhenUncovered();

    // The fight-the-boss button itself, which the spring turns unclickable and clickable again: this component sits on
    // the node that holds the button beside its hand, so that the hand stays out of the badge's spring.
    Ref<Button> m_button;
    Ref<Node> m_bossWave;
    Ref<Node> m_hand;
    Ref<Node> m_arrow;
    Ref<Node> m_notification;
    Tween m_sequence;
    // It belongs to no node, so that it runs while the button is hidden.
    RoutineHandle m_showRoutine;
};
