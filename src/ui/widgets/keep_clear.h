#pragma once

#include <vector>

#include "engine/scene/component.h"

// Marks what a passing banner must never cover: a title, a gauge, a ribbon.
class KeepClear : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    // The places of the marked nodes that are shown now, on the screen.
    static std::vector<Rect> Shown();
};
