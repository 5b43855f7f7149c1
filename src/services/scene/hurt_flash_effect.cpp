/*
 * Drives the figure's fill from two routines: Flash switches its phase between 1 and 0, while Fade
 * lowers it evenly from 1 to 0.
 */
#include "services/scene/hurt_flash_effect.h"

#include "engine/render/painted.h"
#include "engine/time/time.h"

REGISTER_COMPONENT(HurtFlashEffect);

void HurtFlashEffect::Bind(Binder& bind) {
    BIND(m_figure, flashCount, flashColor, interval, fadeTime);
    BIND_ACTIONS(Flash, Fade);
}

void HurtFlashEffect::Flash() {
    StartRoutine(FlashRoutine());
}

void HurtFlashEffect::Fade() {
    // The earlier fade ends first, or both would write their own phase in the same frame.
    m_fadeTimer.Stop();
    m_fadeTimer = StartRoutine(FadeRoutine());
}

Routine HurtFlashEffect::FlashRoutine() {
    // A negative count is replaced by 3 for good; 0 gives no flash.
    if (flashCount < 0) flashCount = DefaultFlashCount;
    for (int i = 0; i < flashCount; ++i) {
        m_figure->SetFlashColor(flashColor);
        m_figure->SetFlashPhase(1);
        co_await Seconds(interval);
        m_figure->SetFlashPhase(0);
        co_await Seconds(interval);
    }
}

Routine HurtFlashEffect::FadeRoutine() {
    const double start = Time::now();
    m_figure->SetFlashColor(flashColor);
    for (;;) {
        const float remaining = fadeTime - static_cast<float>(Time::now() - start);
        if (remaining <= 0) break;
        // With a fadeTime of 2, half a second in gives 1.5 / 2 = 0.75.
        m_figure->SetFlashPhase(remaining / fadeTime);
        co_await NextFrame();
    }
    // The fill ends at 0: the last frame's small remainder would otherwise tint the figure for good.
    m_figure->SetFlashPhase(0);
}
