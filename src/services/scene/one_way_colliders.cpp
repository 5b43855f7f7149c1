/*
 * Builds one-way edges once, at start, from what the node shows. A picture gets a single edge
 * along the top of its bounds; a sprite shape gets one edge for each run of points that GetPaths
 * finds, judged corner by corner from signed angles.
 */
#include "services/scene/one_way_colliders.h"

#include <algorithm>
#include <cmath>

#include "engine/render/drawable.h"
#include "services/scene/sprite_shape.h"

REGISTER_COMPONENT(PlatformOneWayCollider);
REGISTER_COMPONENT(ShapeOneWayCollider);

namespace {

constexpr float MAX_SLOPE_DEGREES = 20;

Vec2 Direction(Vec2 from, Vec2 to) {
    const float distance = glm::length(to - from);
    return distance > 1e-5f ? (to - from) / distance : Vec2{0, 0};
}

// True if the segment to the next point is within 20 degrees of horizontal and the corner faces
// up. `turned` is the corner's bisector in counterclockwise degrees from straight up. For (0,0),
// (0,1), (1,1) the slope is 0, the corner 90 and `turned` 45, so it passes.
bool IsLevelTop(Vec2 previous, Vec2 point, Vec2 next) {
    const Vec2 ahead = Direction(point, next);
    const float slope = std::abs(ShapeOneWayCollider::MirrorAngle(ahead, {1, 0}));
    const Vec2 back = Direction(point, previous);
    const float corner = ShapeOneWayCollider::MirrorAngle(back, ahead);
    float facing = ShapeOneWayCollider::MirrorAngle({0, 1}, back) + corner / 2;
    if (corner > 0) facing += 180;
    const float turned = facing - 360 * std::floor(facing / 360);
    return (180 - slope < MAX_SLOPE_DEGREES || slope < MAX_SLOPE_DEGREES) && turned > 0 && turned < 90;
}

}  // namespace

void PlatformOneWayCollider::OnStart() {
    const Drawable* picture = node().Get<Drawable>();
    if (!picture) return;
    // The box is taken after the transform, so a turned node still gets a level edge; its corners
    // then go back into node space, where edge points are kept.
    const Rect bounds = node().transform().Apply(picture->localBounds());
    const Affine toLocal = node().transform().Inverse();
    node().Add<OneWayEdge>(
        std::vector{toLocal.Apply(Vec2{bounds.min.x, bounds.max.y}) + m_offset, toLocal.Apply(bounds.max) + m_offset});
}

void ShapeOneWayCollider::OnStart() {
    const SpriteShape* shape = node().Get<SpriteShape>();
    // A node without a spline has nothing to lay edges along: reading the spline that is not there would end the game.
    if (!shape) return;
    std::vector<Vec2> points;
    for (const SpriteShape::Point& point : shape->points) points.push_back(point.position);
    for (const std::vector<size_t>& path : GetPaths(points)) {
        OneWayEdge& edge = node().Add<OneWayEdge>();
        for (const size_t index : path) edge.points.push_back(points[index]);
    }
}

std::vector<std::vector<size_t>> ShapeOneWayCollider::GetPaths(const std::vector<Vec2>& points) {
    std::vector<std::vector<size_t>> runs(1);
    const size_t count = points.size();
    for (size_t i = 0; i < count; ++i) {
        // Neighbours wrap round, as the outline is closed.
        const size_t next = (i + 1) % count;
        if (!IsLevelTop(points[(i + count - 1) % count], points[i], points[next])) {
            runs.emplace_back();
            continue;
        }
        // A level point brings its next point along, so a run includes the end of its last
        // segment. The square (0,0), (0,1), (1,1), (1,0) gives the one path {1, 2}.
        for (const size_t index : {i, next}) {
            if (std::ranges::count(runs.back(), index) == 0) runs.back().push_back(index);
        }
    }
    // Points that are not level each open a new run, which leaves empty ones behind.
    std::erase_if(runs, [](const auto& run) { return run.size() < 2; });
    return runs;
}

float ShapeOneWayCollider::MirrorAngle(Vec2 from, Vec2 to) {
    // Counterclockwise is positive: from (1,0) to (0,1) is 90.
    return glm::degrees(std::atan2(from.x * to.y - from.y * to.x, glm::dot(from, to)));
}
