/*
 * Draws a node's sprite as a plain quad, a nine-slice or scrolling tiles, over the rectangle that
 * localBounds settles. Draw keeps the run of its last untiled drawing and offers it to the list
 * again while sprite, area, flip and paint compare equal. Tiles are laid anew each time, since
 * their offset follows the clock and the camera.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_field.h"
#include "engine/time/time.h"

REGISTER_COMPONENT(SpriteRenderer);
REGISTER_TAG("sprite", SpriteRenderer);

void SpriteRenderer::Bind(Binder& bind) {
    Painted::Bind(bind);
    BIND(m_sprite, flipX, tiled, scroll, scrollSpeed, parallax);
}

bool SpriteRenderer::Drawn::operator==(const Drawn& other) const {
    return sprite == other.sprite && area == other.area && flipX == other.flipX && paint.color == other.paint.color &&
           paint.additive == other.paint.additive && paint.grey == other.paint.grey &&
           paint.flash == other.paint.flash && paint.flashColor == other.paint.flashColor;
}

void SpriteRenderer::Draw(DrawList& list) {
    if (!m_sprite) return;
    const Rect area = localBounds();
    // A picture that stays as it was, where it was, is given again as it was drawn.
    const Drawn drawn{m_sprite, area, flipX, paint()};
    if (!tiled) {
        if (drawn == m_drawn && list.Repeat(m_run)) return;
        m_drawn = drawn;
        list.Record(m_run);
    }
    // Mirrors about the area's own centre: with x from 10 to 30, the shift is 40 and 10 lands on
    // 30.
    if (flipX) list.state.transform = list.state.transform * Affine::From({2 * area.center().x, 0}, 0, {-1, 1});

    if (tiled) {
        // Kept in doubles until the whole tiles are dropped, as a float would lose the fraction
        // when the clock is large. A drift of 300 over a tile 64 wide is 4.6875 tiles, so 0.6875
        // is left.
        const glm::dvec2 drift = glm::dvec2(scrollSpeed) * Time::now();
        const Vec2 shift = scroll - Vec2(Camera::view().center().x * parallax, 0);
        const Vec2 tiles = glm::fract((drift + glm::dvec2(shift)) / glm::dvec2(m_sprite->size));
        list.Tiled(m_sprite->texture, area, m_sprite->size, tiles, paint());
    } else if (m_sprite->slice.any()) {
        list.NineSlice(*m_sprite, area, paint());
    } else {
        list.Quad(m_sprite->texture, area, paint());
    }
    if (!tiled) list.EndRun();
}

Rect SpriteRenderer::localBounds() const {
    Rect area = node().rect();
    for (int axis = 0; m_sprite && axis < 2; ++axis) {
        // Each axis is settled alone: a node sized 200 by 0 keeps its width and takes the sprite's
        // native height.
        if (node().size()[axis] != 0) continue;
        area.min[axis] = m_sprite->bounds().min[axis];
        area.max[axis] = m_sprite->bounds().max[axis];
    }
    return area;
}

void SpriteRenderer::SetSprite(std::string_view name) {
    m_sprite = Sprites::Find(name);
    if (!m_sprite && !name.empty()) Log::Warning("{}: there is no sprite \"{}\"", node().path(), name);
}
