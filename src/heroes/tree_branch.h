#pragma once

#include "engine/scene/node.h"

// Stretches a branch, drawn upright with its pivot at the bottom, from one cell of a tree to another.
// The span is measured in the parent's own units, so that a scaled board still reaches the far node.
inline void SpanBranch(Node& branch, const Node& from, const Node& to) {
    const Vec2 span = branch.parent()->transform().Inverse().ApplyToVector(to.position() - from.position());
    branch.SetPosition(from.position());
    branch.SetRotation(SignedAngle({0, 1}, span));
    branch.SetSize({branch.size().x, glm::length(span)});
}
