#pragma once

#include "engine/tween/tween.h"

// The jump of a value text at each step of an upgrade button.
class ValuePunch {
public:
    void Punch(Node* text, bool repeating) {
        m_tween.Kill();
        // A row whose text is gone skips the jump: scaling a text that no longer exists would crash the game.
        if (!text) return;
        text->SetScale(1);
        // Not let go when it ends: a handle to an ended tween is harmless to kill, so holding it stops nothing.
        m_tween = Tween::PunchScale(text, Vec2{repeating ? 0.5f : 0.3f}, repeating ? 0.07f : 0.2f, 0, 0);
    }

    // Kept as the running jump, so that a press during it stops it rather than both tweens pulling at the scale.
    void Settle(Node* text) {
        m_tween.Kill();
        // A button without a value text has none to bring back to its size: a scale of no node would never run.
        if (!text) return;
        m_tween = Tween::Scale(text, 1, 0.25f);
    }

private:
    Tween m_tween;
};
