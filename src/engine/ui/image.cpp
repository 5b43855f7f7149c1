/*
 * Turns a sprite name into a picture over the node: tiled, as a straight bar, or as a sweep round
 * the middle. Changes of name, override and pressed state go through Resolve, which sets the one
 * pointer that fitting and drawing read; while it is null, nothing is drawn. Bars and sweeps are
 * recorded as a run, repeated while their inputs stay equal.
 */
#include "engine/ui/image.h"

#include <array>
#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/base/log.h"
#include "engine/render/draw_list.h"
#include "engine/time/time.h"
#include "engine/ui/alignment.h"

REGISTER_COMPONENT(Image);
REGISTER_TAG("image", Image);

void Image::Bind(Binder& bind) {
    Graphic::Bind(bind);
    BIND(m_sprite, m_fill, m_fillFrom, m_grey, m_additive, m_keepAspect, m_borderScale, m_tiled, m_tileOffset,
         m_tileSpeed);
}

void Image::OnCreate() {
    Resolve();
    FitToSprite();
}

// With one side given, the other follows the sprite's proportions, or is the native one where the sprite is sliced.
void Image::FitToSprite() {
    if (!m_shown) return;

    const Fit fit = Resolved(Fit::Auto, node());
    Vec2 size = m_shown->size;
    // Fit::Width makes the height the given side: a 200 by 100 sprite in a node 50 high is scaled
    // by 50 / 100 to 100 by 50.
    if (const int given = fit == Fit::Width ? 1 : 0; fit != Fit::Both && !m_shown->slice.any() && !m_tiled) {
        size *= node().size()[given] / size[given];
    }
    ApplyFit(fit, node(), size);
}

void Image::SetSprite(std::string_view name) {
    if (m_sprite == name) return;
    const bool wasBlank = m_sprite.empty();
    m_sprite.assign(name);
    if (!name.empty() && !Sprites::Find(name)) Log::Warning("Image - {}: no sprite \"{}\"", node().path(), name);
    Resolve();
    // Only the step from no sprite to one refits the node; later swaps keep its size. Before
    // creation OnCreate does the fitting.
    if (wasBlank && created()) FitToSprite();
}

void Image::SetOverride(std::string_view name) {
    if (m_override == name) return;
    m_override = name;
    Resolve();
}

bool Image::SetPressed(bool pressed) {
    m_pressed = pressed;
    return Resolve();
}

// The result tells whether a pressed twin was found, not whether there is anything to show:
// without a twin the plain sprite stays.
bool Image::Resolve() {
    const std::string& name = m_override.empty() ? m_sprite : m_override;
    const Sprite* twin = m_pressed ? Sprites::Find(name + "-pressed") : nullptr;
    m_shown = twin ? twin : Sprites::Find(name);
    return twin;
}

Vec2 Image::nativeSize() const {
    const Sprite* sprite = Sprites::Find(m_sprite);
    return sprite ? sprite->size : Vec2{0, 0};
}

void Image::SetTileSpeed(Vec2 speed) {
    // Drift counts from the clock, not from the last change, so the offset takes up the difference
    // or the pattern would jump. At time 10, going from 0.25 to 0.12 turns a drift of 0.5 into
    // 0.2, and the offset gains 0.3.
    m_tileOffset += Drift(m_tileSpeed) - Drift(speed);
    m_tileSpeed = speed;
}

Vec2 Image::Drift(Vec2 speed) const {
    return {std::fmod(speed.x * Time::now(), 1.0), std::fmod(speed.y * Time::now(), 1.0)};
}

// Needs a sprite to be shown, which Draw checks first. A 200 by 100 sprite in a 100 by 100 node
// takes the smaller ratio, 0.5, and lies centred at 100 by 50.
Rect Image::Area() const {
    const Rect rect = node().rect();
    if (!m_keepAspect) return rect;
    const Vec2 ratio = rect.size() / m_shown->size;
    return Rect::Around(rect.center(), m_shown->size * std::min(ratio.x, ratio.y));
}

// Whatever shapes a recorded run must be compared here, or a change to it would leave the old
// picture standing.
bool Image::Drawn::operator==(const Drawn& other) const {
    return sprite == other.sprite && area == other.area && fill == other.fill && fillFrom == other.fillFrom &&
           borderScale == other.borderScale && paint.color == other.paint.color &&
           paint.additive == other.paint.additive && paint.grey == other.paint.grey;
}

void Image::Draw(DrawList& list) {
    if (!m_shown || m_fill <= 0 || alpha() <= 0) return;

    const Paint paint{.color = color(), .additive = m_additive, .grey = m_grey};
    const Rect area = Area();
    if (area.empty()) return;
    if (m_tiled) {
        list.Tiled(m_shown->texture, area, m_shown->size * m_borderScale, m_tileOffset + Drift(m_tileSpeed), paint);
        return;
    }

    // An image that stays as it was is given again as it was drawn.
    const Drawn drawn{m_shown, area, m_fill, m_fillFrom, m_borderScale, paint};
    if (drawn == m_drawn && list.Repeat(m_run)) return;
    m_drawn = drawn;
    list.Record(m_run);
    // Relies on the two sweeps standing last in FillFrom.
    if (m_fill < 1 && m_fillFrom >= FillFrom::Clockwise) {
        DrawSweep(list, area, paint);
    } else {
        DrawBar(list, area, paint);
    }
    list.EndRun();
}

// A sliced bar gets shorter and keeps its round ends; a plain picture is cut off.
void Image::DrawBar(DrawList& list, Rect area, const Paint& paint) const {
    const int axis = m_fillFrom == FillFrom::Bottom || m_fillFrom == FillFrom::Top ? 1 : 0;
    const bool fromFarSide = m_fillFrom == FillFrom::Right || m_fillFrom == FillFrom::Top;
    const Slice& slice = m_shown->slice;
    const float ends = (axis == 0 ? slice.left + slice.right : slice.bottom + slice.top) * m_borderScale;
    // The share never falls below what the ends need: with ends of 40 on a length of 200, a fill
    // of 0.1 still gives 0.2.
    const float share = std::clamp(ends / area.size()[axis], m_fill, 1.f);

    Rect part{{0, 0}, {1, 1}};
    if (fromFarSide) {
        part.min[axis] = 1 - share;
    } else {
        part.max[axis] = share;
    }
    area = {area.min + area.size() * part.min, area.min + area.size() * part.max};

    if (slice.any()) {
        list.NineSlice(*m_shown, area, paint, m_borderScale);
    } else {
        list.Quad(m_shown->texture, area, part, paint);
    }
}

// One triangle for each eighth of the turn, so that none has to bend round a corner.
void Image::DrawSweep(DrawList& list, const Rect& area, const Paint& paint) const {
    const auto at = [&](Vec2 uv) { return Vertex{area.min + area.size() * uv, uv}; };
    const auto onRim = [&](float eighths) {
        // Dividing by the longer side pushes the ray out to the square's edge: one eighth
        // clockwise lands on the corner 1, 1.
        const Vec2 ray = Rotated({0, 1}, eighths * (m_fillFrom == FillFrom::Clockwise ? -45 : 45));
        return at(0.5f + 0.5f * ray / std::max(std::abs(ray.x), std::abs(ray.y)));
    };

    const float end = m_fill * 8;
    // A fill of 0.3 ends at 2.4 eighths: two whole triangles and one cut short.
    for (float eighth = 0; eighth < end; ++eighth) {
        const std::array corners{at({0.5f, 0.5f}), onRim(eighth), onRim(std::min(eighth + 1, end))};
        list.Polygon(m_shown->texture, corners, paint);
    }
}
