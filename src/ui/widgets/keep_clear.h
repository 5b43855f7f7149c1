#pragma once

#include <vector>

#include "engine/scene/component.h"

// Marks what a passing banner must never cover: a title, a gauge, a ribbon. With `numbers-only`, a button over the
// battle that the damage numbers, drawn under it, must keep out of, while the banner may pass over it.
class KeepClear : public Component {
public:
    void Bind(Binder& bind) override { BIND_OPTIONAL(m_numbersOnly); }
    void OnEnable() override;
    void OnDisable() override;

    // The places of the marked nodes that are shown now, on the screen: those for the banner, or all of them.
    static std::vector<Rect> Shown(bool forNumbers = false);

private:
    bool m_numbersOnly = false;
};
