#pragma once

#include <algorithm>
#include <string_view>

#include "engine/render/draw_list.h"
#include "engine/ui/graphic.h"

struct Sprite;

// The side from which an image fills, or the way it sweeps from the top.
NAMED_ENUM(FillFrom, Left, Right, Bottom, Top, Clockwise, Anticlockwise);

// A sprite over the node's rectangle, nine-sliced when the sprite is. A node without a size takes the sprite's.
class Image : public Graphic {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;
    void Draw(DrawList& list) override;

    // The empty name shows nothing.
    const SpriteName& sprite() const { return m_sprite; }
    void SetSprite(std::string_view name);

    Vec2 nativeSize() const;
    void SetNativeSize() { node().SetSize(nativeSize()); }

    float fill() const { return m_fill; }
    void SetFill(float fill) { m_fill = fill > 0 ? std::min(fill, 1.f) : 0; }

    bool grey() const { return m_grey; }
    // Adds its light to what lies under it instead of covering it.
    bool additive() const { return m_additive; }
    void SetGrey(bool grey) { m_grey = grey; }

    // Of a tiled image, in tiles and in tiles a second.
    Vec2 tileOffset() const { return m_tileOffset; }
    void SetTileOffset(Vec2 offset) { m_tileOffset = offset; }
    void SetTileSpeed(Vec2 speed);

    // For controls: a sprite shown in place of the own one, and the "-pressed" twin of whichever is shown.
    // SetPressed tells whether there is such a twin.
    void SetOverride(std::string_view name);
    bool SetPressed(bool pressed);

private:
    bool Resolve();
    void FitToSprite();
    Rect Area() const;
    void DrawBar(DrawList& list, Rect area, const Paint& paint) const;
    void DrawSweep(DrawList& list, const Rect& area, const Paint& paint) const;
    Vec2 Drift(Vec2 speed) const;

    SpriteName m_sprite;
    float m_fill = 1;
    FillFrom m_fillFrom = FillFrom::Left;
    bool m_grey = false;
    bool m_additive = false;
    bool m_keepAspect = false;
    float m_borderScale = 1;
    bool m_tiled = false;
    Vec2 m_tileOffset{0, 0};
    Vec2 m_tileSpeed{0, 0};

    std::string m_override;
    bool m_pressed = false;
    const Sprite* m_shown = nullptr;

    // What the last drawing was of, and what it gave.
    struct Drawn {
        const Sprite* sprite = nullptr;
        Rect area;
        float fill = 0;
        FillFrom fillFrom = FillFrom::Left;
        float borderScale = 0;
        Paint paint;
        bool operator==(const Drawn& other) const;
    };
    Drawn m_drawn;
    DrawList::Run m_run;
};
