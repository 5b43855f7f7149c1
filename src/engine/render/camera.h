#pragma once

#include "engine/scene/component.h"

class Drawable;

// Its node's position is the world point in the middle of the screen, at one unit to a unit. The static functions
// use the camera enabled last, or look at the origin when there is none.
class Camera : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    static Camera* main();
    static float aspect() { return SCREEN_WIDTH / SCREEN_HEIGHT; }

    static Rect view();
    static bool Sees(const Rect& worldBounds) { return view().Overlaps(worldBounds); }
    static bool Sees(const Drawable& drawable);

    // Screen points run from (0, 0) at the bottom left to (1080, 1920); canvas points from the middle.
    static Vec2 ScreenToWorld(Vec2 point) { return view().min + point; }
    static Vec2 WorldToScreen(Vec2 point) { return point - view().min; }
    static Vec2 CanvasToWorld(Vec2 point) { return view().center() + point; }
    static Vec2 WorldToCanvas(Vec2 point) { return point - view().center(); }

    // Rattles the picture of the world by up to `strength` units, dying down. No conversion or test above sees it.
    static void Shake(float strength, float seconds);
    // For drawing: with the shake.
    static Affine WorldToCanvas();

private:
    float ShakeStrength() const;

    float m_shakeStrength = 0;
    float m_shakeSeconds = 1;
    double m_shakeEnd = 0;
};
