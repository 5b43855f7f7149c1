#pragma once

#include "engine/scene/component.h"

class Image;

// Keeps the pattern of a tiled image drifting, in tiles a second.
class BackgroundScroller : public Component {
public:
    void Bind(Binder& bind) override;
    void OnUpdate() override;

    void SetSpeed(float x, float y);

private:
    Ref<Image> m_bg;
    float m_x = 0;
    float m_y = 0;
};
