#pragma once

#include "engine/render/painted.h"

// A picture in the world. On a node without a size it has its native size around its own pivot; otherwise it fills
// the node's rectangle: tiled, nine-sliced if the art is, or stretched. A side of 0 is the native one.
class SpriteRenderer : public Painted {
public:
    void Bind(Binder& bind) override;
    void Draw(DrawList& list) override;
    Rect localBounds() const override;

    const Sprite* sprite() const { return m_sprite; }
    void SetSprite(const Sprite* sprite) { m_sprite = sprite; }
    // An empty or unknown name shows nothing.
    void SetSprite(std::string_view name);

    bool flipX = false;
    bool tiled = false;
    Vec2 scroll{0, 0};       // of the tiles, in units; rising moves them left and down
    Vec2 scrollSpeed{0, 0};  // units a second on top of that, for mist and water
    float parallax = 0;      // how much the tiles follow the camera's x: 1 is as far away as the sky

private:
    const Sprite* m_sprite = nullptr;
    // What the last drawing was of, and what it gave.
    struct Drawn {
        const Sprite* sprite = nullptr;
        Rect area;
        bool flipX = false;
        Paint paint;
        bool operator==(const Drawn& other) const;
    };
    Drawn m_drawn;
    DrawList::Run m_run;
};
