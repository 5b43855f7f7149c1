#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

// A window on a backdrop of its own, laid over a panel. It springs open, shrinks shut, and does not come back with
// a panel that was closed under it.
class SubPanel : public Component {
public:
    void Bind(Binder& bind) override { BIND(m_window); }
    // Hidden with its panel: a warning left open would come back when the panel reopens, over another selection.
    void OnDisable() override { Hide(); }

    // Shows it, left where it stands: each panel springs its window by steps of its own.
    void Open();
    // Does nothing unless it is open. The window shrinks to 0 in `seconds`; `then` runs once it has shrunk, even if
    // its panel has gone meanwhile.
    void Close(float seconds, std::function<void()> then = {});

    // Springs the window from `openScale` to 1 in 0.3 s, called from OnEnable or just after Open, for a panel whose
    // opening is these steps alone: its tweens stopped, its scale set, the tween started, and no switch of its taps.
    void SpringFromOpenScale(float openScale);

    // Shown, and not on its way out.
    bool isOpen() const { return node().active() && !m_closing.active(); }
    Node& window() const { return *m_window; }

private:
    // The part that springs and shrinks (a result popup's `m_panel`).
    Ref<Node> m_window;
    Tween m_closing;
};

// A sub-panel with a place of its own on the back stack, and a close button that does the same.
class StackedSubPanel : public SubPanel {
public:
    void Bind(Binder& bind) override;
    void OnEnable() override;
    void OnDisable() override;

    void CloseOnClick();
    virtual void OnAndroidBack() { CloseOnClick(); }
};
