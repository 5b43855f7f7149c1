#pragma once

#include <vector>

#include "engine/scene/component.h"

class ClipPlayer;

// A panel of tips that appear one after another. The back key closes it.
class PanelTooltip : public Component {
public:
    void Bind(Binder& bind) override;
    void OnEnable() override;
    void OnDisable() override;

    void CloseOnclick();
    void OnAndroidBack() { CloseOnclick(); }

    // Hides the tips, then plays and shows them one after another. Static and handed its tips, as the mastery tips
    // play theirs through it too rather than keep a copy of their own.
    static Routine IPlayAnimation(std::vector<Ref<ClipPlayer>> tips);

private:
    std::vector<Ref<ClipPlayer>> m_animationTips;
};
