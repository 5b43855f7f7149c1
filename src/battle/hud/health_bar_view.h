#pragma once

#include "engine/scene/component.h"

// The small bar in the world by the hero and every enemy.
class HealthBarView : public Component {
public:
    void Bind(Binder& bind) override { BIND(m_hpProgress, m_hpProgressWhite); }

    void UpdateValue(float percent);

private:
    Ref<Node> m_hpProgress;
    // As long as a full bar.
    Ref<Node> m_hpProgressWhite;
};
