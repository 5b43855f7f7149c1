/*
 * Draws bands as a row of quads between neighbouring joints. LineRenderer makes its joints from
 * fixed points, TrailRenderer from timed marks that it drops and expires in OnLateUpdate; both
 * refill m_joints on each Draw and leave the geometry to DrawBand.
 */
#include "engine/render/ribbon.h"

#include "engine/render/sprite_field.h"
#include "engine/time/time.h"

REGISTER_COMPONENT(LineRenderer);
REGISTER_COMPONENT(TrailRenderer);
REGISTER_TAG("line", LineRenderer);
REGISTER_TAG("trail", TrailRenderer);

namespace {

constexpr float MARK_SPACING = 4;

// White with clear long sides, which the filtering turns into smooth edges.
const Texture& PlainBand() {
    static const Texture band = [] {
        Pixels pixels{1, 12, Texels(12, 0xffffffff)};
        pixels.argb.front() = pixels.argb.back() = 0;
        return Texture(pixels);
    }();
    return band;
}

}  // namespace

void Ribbon::Bind(Binder& bind) {
    Painted::Bind(bind);
    BIND(m_sprite, thickness);
}

void Ribbon::DrawBand(DrawList& list, std::span<const Joint> joints) const {
    const auto edge = [&](size_t i, float side) {
        const Joint& joint = joints[i];
        // The direction runs from the joint before to the joint after, so the two quads that meet
        // at a joint share one edge and leave no gap.
        const Vec2 way =
            Normalized(joints[std::min(i + 1, joints.size() - 1)].position - joints[i > 0 ? i - 1 : 0].position);
        return Vertex{joint.position + Vec2(-way.y, way.x) * (side - 0.5f) * thickness * joint.strength,
                      {joint.along, side},
                      Color{}.WithAlpha(joint.strength)};
    };
    for (size_t i = 1; i < joints.size(); ++i) {
        const Vertex corners[] = {edge(i - 1, 0), edge(i, 0), edge(i, 1), edge(i - 1, 1)};
        list.Polygon(m_sprite ? m_sprite->texture : PlainBand(), corners, paint());
    }
}

void LineRenderer::Bind(Binder& bind) {
    Ribbon::Bind(bind);
    BIND(points);
}

void LineRenderer::Draw(DrawList& list) {
    if (points.size() < 2) return;
    m_joints.clear();
    for (const Vec2 point : points) {
        // Three points get 0, 0.5 and 1. The check for two points above keeps the divisor from
        // being zero.
        m_joints.push_back({point, static_cast<float>(m_joints.size()) / static_cast<float>(points.size() - 1), 1});
    }
    DrawBand(list, m_joints);
}

void LineRenderer::SetPoint(size_t index, Vec2 point) {
    points.resize(std::max(points.size(), index + 1));
    points[index] = point;
}

void TrailRenderer::Bind(Binder& bind) {
    Ribbon::Bind(bind);
    BIND(emitting, seconds);
}

void TrailRenderer::OnLateUpdate() {
    // Old marks go first, so those left were younger than `seconds` at this point.
    std::erase_if(m_marks, [&](const Mark& mark) { return Time::now() - mark.time >= seconds; });
    const Vec2 here = node().position();
    if (emitting && (m_marks.empty() || glm::distance(m_marks.back().position, here) >= MARK_SPACING)) {
        m_marks.push_back({here, Time::now()});
    }
}

void TrailRenderer::Draw(DrawList& list) {
    m_joints.clear();
    for (const Mark& mark : m_marks) {
        // With 0.25 seconds to live, a mark 0.1 old is at 0.6 in alpha and thickness.
        const float freshness = 1 - static_cast<float>(Time::now() - mark.time) / seconds;
        m_joints.push_back({mark.position, freshness, freshness});
    }
    // Marks are in world space, so the node's own transform is undone and only the way from the
    // world to the canvas is left.
    list.state.transform = list.state.transform * node().transform().Inverse();
    DrawBand(list, m_joints);
}
