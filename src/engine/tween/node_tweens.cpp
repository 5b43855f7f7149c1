/*
 * Builds the tweens that move, scale, turn and resize a node. The public methods mostly pair a
 * Property with one of the builders above them. Both and Axis run to an end value through
 * Tween::To, while Swing and Arcs work out the value from the progress in a Custom callback, which
 * notes the starting value on its first step. Punch and Shake shape a fading list of offsets and
 * leave the motion to Swing. The callbacks hold the plain node pointer that is also handed to the
 * tween.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/random/random.h"
#include "engine/tween/tween.h"

namespace {

// How to read and write one value of a node. Plain function pointers let a Property be a constant
// and be copied into the callbacks, so one builder serves all the values.
struct Property {
    Vec2 (*get)(const Node&);
    void (*set)(Node&, Vec2);
};

constexpr Property WORLD{[](const Node& node) { return node.position(); },
                         [](Node& node, Vec2 to) { node.SetPosition(to); }};
constexpr Property LOCAL{[](const Node& node) { return node.localPosition(); },
                         [](Node& node, Vec2 to) { node.SetLocalPosition(to); }};
constexpr Property ANCHORED{[](const Node& node) { return node.anchoredPosition(); },
                            [](Node& node, Vec2 to) { node.SetAnchoredPosition(to); }};
constexpr Property SCALE{[](const Node& node) { return node.scale(); }, [](Node& node, Vec2 to) { node.SetScale(to); }};
constexpr Property SIZE{[](const Node& node) { return node.sizeDelta(); },
                        [](Node& node, Vec2 to) { node.SetSizeDelta(to); }};
// The angle is a single number dressed as a Vec2: reading fills both components, and writing uses
// only x.
constexpr Property ROTATION{[](const Node& node) { return Vec2{node.rotation()}; },
                            [](Node& node, Vec2 to) { node.SetRotation(to.x); }};

Tween Both(NodeArg target, Property property, Vec2 to, float seconds) {
    Node* node = target.get();
    return Tween::To(
        node, [=] { return property.get(*node); }, [=](Vec2 value) { property.set(*node, value); }, to, seconds);
}

Tween Axis(NodeArg target, Property property, int axis, float to, float seconds) {
    Node* node = target.get();
    const auto set = [=](float value) {
        // The other component is read afresh at each step, so a MoveX and a MoveY can run on the
        // same node together without undoing each other.
        Vec2 both = property.get(*node);
        both[axis] = value;
        property.set(*node, both);
    };
    return Tween::To(node, [=] { return property.get(*node)[axis]; }, set, to, seconds);
}

// Passes through the offsets in turn, from the starting value and back to it.
Tween Swing(NodeArg target, Property property, std::vector<Vec2> offsets, float seconds) {
    Node* node = target.get();
    // The zeros at both ends make the motion start and finish at rest. They also guarantee at
    // least two entries, which the index below needs.
    offsets.insert(offsets.begin(), Vec2{});
    offsets.emplace_back(0);
    const auto apply = [=, rest = Vec2{}](float progress, bool first) mutable {
        // Taken at the first step and not when the tween is built, so the swing centres on where
        // the node is by then. The lambda is mutable to keep it for the later steps.
        if (first) rest = property.get(*node);
        // Five entries make four legs: a progress of 0.6 gives the place 2.4, so leg 2 at 0.4 of
        // its way, which OutQuad turns into a blend of 0.64.
        const float place = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(offsets.size() - 1);
        // At progress 1 the place is the last entry, which starts no leg; the limit keeps to the
        // last leg with a blend of 1.
        const size_t index = std::min(static_cast<size_t>(place), offsets.size() - 2);
        const float blend = Eased(Ease::OutQuad, place - static_cast<float>(index));
        // Sets an absolute value, so two swings of the same property at once replace each other's
        // values rather than add up.
        property.set(*node, rest + glm::mix(offsets[index], offsets[index + 1], blend));
    };
    // Each leg has its own easing already, so the progress across the legs has to run evenly.
    return Tween::Custom(node, seconds, apply).Ease(Ease::Linear);
}

// The strength of each swing, dying away.
std::vector<Vec2> Fading(Vec2 strength, float seconds, int vibrato) {
    // The count is the number of legs that Swing will run, so `vibrato` is legs per second. With
    // 10 and 0.5 s it is 5, and the offsets are 1, 0.8, 0.6 and 0.4 of the strength; the zeros
    // that Swing adds complete the five legs. At least 2 is needed for a single offset to remain,
    // and 1000 bounds the list.
    const int count = std::clamp(static_cast<int>(static_cast<float>(vibrato) * seconds), 2, 1000);
    std::vector<Vec2> offsets;
    for (int left = count; left > 1; --left)
        offsets.push_back(strength * static_cast<float>(left) / static_cast<float>(count));
    return offsets;
}

Tween Punch(NodeArg node, Property property, Vec2 punch, float seconds, int vibrato, float elasticity) {
    std::vector<Vec2> offsets = Fading(punch, seconds, vibrato);
    // Every second offset goes to the other side, scaled by the elasticity. A punch of 1 with
    // elasticity 0.5 over five legs passes through 1, -0.4, 0.6 and -0.2; with elasticity 0 it
    // only falls back to rest in between.
    for (size_t i = 1; i < offsets.size(); i += 2) offsets[i] *= -elasticity;
    return Swing(node, property, std::move(offsets), seconds);
}

Tween Shake(NodeArg node, Property property, float seconds, Vec2 strength, int vibrato) {
    std::vector<Vec2> offsets = Fading(strength, seconds, vibrato);
    float angle = Random::cosmetic().Range(0.0f, 360.0f);
    for (Vec2& offset : offsets) {
        // A turn of 90 to 270 degrees keeps successive directions at least a right angle apart, so
        // the node is thrown across and does not creep along one side.
        angle += Random::cosmetic().Range(90.0f, 270.0f);
        // The product goes component by component, so the strength acts per axis: with a y of 0
        // the shake stays horizontal.
        offset *= Rotated({1, 0}, angle);
    }
    return Swing(node, property, std::move(offsets), seconds);
}

Tween Arcs(NodeArg target, Property property, Vec2 to, float height, int jumps, float seconds) {
    Node* node = target.get();
    const auto apply = [=, from = Vec2{}](float progress, bool first) mutable {
        if (first) from = property.get(*node);
        // The place within the current jump, from 0 to 1; a count below 1 is taken as one jump. At
        // the end the fraction is 0 again, so the node lands exactly on `to`.
        const float phase = glm::fract(progress * static_cast<float>(std::max(jumps, 1)));
        // The parabola is 0 at both ends of a jump and reaches `height` at phase 0.5. With two
        // jumps the first peak comes at progress 0.25, on top of the straight way from start to
        // target.
        property.set(*node, glm::mix(from, to, progress) + Vec2{0, 4 * height * phase * (1 - phase)});
    };
    return Tween::Custom(node, seconds, apply).Ease(Ease::Linear);
}

}  // namespace

Tween Tween::Move(NodeArg node, Vec2 to, float seconds) {
    return Both(node, WORLD, to, seconds);
}

Tween Tween::MoveX(NodeArg node, float to, float seconds) {
    return Axis(node, WORLD, 0, to, seconds);
}

Tween Tween::MoveY(NodeArg node, float to, float seconds) {
    return Axis(node, WORLD, 1, to, seconds);
}

Tween Tween::LocalMove(NodeArg node, Vec2 to, float seconds) {
    return Both(node, LOCAL, to, seconds);
}

Tween Tween::LocalMoveX(NodeArg node, float to, float seconds) {
    return Axis(node, LOCAL, 0, to, seconds);
}

Tween Tween::LocalMoveY(NodeArg node, float to, float seconds) {
    return Axis(node, LOCAL, 1, to, seconds);
}

Tween Tween::AnchorPos(NodeArg node, Vec2 to, float seconds) {
    return Both(node, ANCHORED, to, seconds);
}

Tween Tween::AnchorPosX(NodeArg node, float to, float seconds) {
    return Axis(node, ANCHORED, 0, to, seconds);
}

Tween Tween::AnchorPosY(NodeArg node, float to, float seconds) {
    return Axis(node, ANCHORED, 1, to, seconds);
}

Tween Tween::Scale(NodeArg node, Vec2 to, float seconds) {
    return Both(node, SCALE, to, seconds);
}

Tween Tween::ScaleX(NodeArg node, float to, float seconds) {
    return Axis(node, SCALE, 0, to, seconds);
}

Tween Tween::ScaleY(NodeArg node, float to, float seconds) {
    return Axis(node, SCALE, 1, to, seconds);
}

Tween Tween::Rotate(NodeArg node, float toDegrees, float seconds) {
    // Works on the angle as a plain number and looks for no shorter way round: from 350 to 10 it
    // turns back through 180.
    return Axis(node, ROTATION, 0, toDegrees, seconds);
}

Tween Tween::SizeDelta(NodeArg node, Vec2 to, float seconds) {
    return Both(node, SIZE, to, seconds);
}

Tween Tween::Offsets(NodeArg target, Vec2 toMin, Vec2 toMax, float seconds) {
    Node* node = target.get();
    // One callback sets both corners, so they stay in step under one easing. Unlike Swing and
    // Arcs, it leaves the tween's easing as it is.
    return Custom(node, seconds, [=, from = Rect{}](float progress, bool first) mutable {
        if (first) from = {node->offsetMin(), node->offsetMax()};
        node->SetOffsets(glm::mix(from.min, toMin, progress), glm::mix(from.max, toMax, progress));
    });
}

Tween Tween::PunchScale(NodeArg node, Vec2 punch, float seconds, int vibrato, float elasticity) {
    return Punch(node, SCALE, punch, seconds, vibrato, elasticity);
}

Tween Tween::ShakeScale(NodeArg node, float seconds, Vec2 strength, int vibrato) {
    return Shake(node, SCALE, seconds, strength, vibrato);
}

Tween Tween::PunchPosition(NodeArg node, Vec2 punch, float seconds, int vibrato, float elasticity) {
    return Punch(node, ANCHORED, punch, seconds, vibrato, elasticity);
}

Tween Tween::ShakePosition(NodeArg node, float seconds, Vec2 strength, int vibrato) {
    return Shake(node, ANCHORED, seconds, strength, vibrato);
}

Tween Tween::PunchRotation(NodeArg node, float punch, float seconds, int vibrato, float elasticity) {
    // The punch fills both components to fit the shared builder, but only x reaches the node.
    return Punch(node, ROTATION, Vec2{punch}, seconds, vibrato, elasticity);
}

Tween Tween::ShakeRotation(NodeArg node, float seconds, float strength, int vibrato) {
    return Shake(node, ROTATION, seconds, Vec2{strength}, vibrato);
}

Tween Tween::Jump(NodeArg node, Vec2 to, float height, int jumps, float seconds) {
    return Arcs(node, WORLD, to, height, jumps, seconds);
}

Tween Tween::LocalJump(NodeArg node, Vec2 to, float height, int jumps, float seconds) {
    return Arcs(node, LOCAL, to, height, jumps, seconds);
}
