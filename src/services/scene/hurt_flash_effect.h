#pragma once

#include "engine/scene/component.h"

class Painted;

// Fills the figure on its node with a colour: in quick flashes, or once and fading out.
class HurtFlashEffect : public Component {
public:
    static constexpr int DefaultFlashCount = 3;

    void Bind(Binder& bind) override;

    void Flash();
    // No argument: the fade lasts `fadeTime`, and a length that a caller might pass was never read.
    void Fade();

    int flashCount = DefaultFlashCount;
    Color flashColor{1, 1, 1, 1};
    float interval = 1.0f / 60;
    float fadeTime = 2;

private:
    Routine FlashRoutine();
    Routine FadeRoutine();

    // The figure's own fill stands for its material's "_FillPhase" and "_FillColor", so no property names
    // (`fillPhaseProperty`, `fillColorProperty`), property block (`mpb`) or renderer (`meshRenderer`) are kept.
    Ref<Painted> m_figure;
    RoutineHandle m_fadeTimer;
};
