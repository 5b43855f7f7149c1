/*
 * Keeps a list of the enabled colliders, answers overlap queries from it, and once a frame has the
 * ones with a mask compare their remembered contacts with the present. Old contacts are settled
 * first, as stays or exits, and new ones enter after that. Handlers may disable, re-enable or
 * destroy colliders midway, so references and life counts are checked again between events.
 */
#include "engine/physics/collider.h"

#include <algorithm>

#include "engine/scene/scene.h"

REGISTER_COMPONENT(BoxCollider);
REGISTER_COMPONENT(CircleCollider);

namespace {

// A fight has a few dozen, so trying every pair is the fastest way there is.
std::vector<Ref<Collider>> enabledColliders;
// Callbacks enable and disable colliders, so the frame's triggers work from a copy.
std::vector<Ref<Collider>> thisFrame;

const FrameHook hook{FramePhase::Physics, Physics::UpdateTriggers};

}  // namespace

void Collider::Bind(Binder& bind) {
    BIND(layer, detects, collides, offset, m_onEnter, m_onExit);
}

void Collider::OnEnable() {
    // A new life makes the contacts that others hold with this one stale: at their next update
    // they exit, and enter again if the two still touch.
    ++m_life;
    m_contacts.clear();
    enabledColliders.emplace_back(this);
}

void Collider::OnDisable() {
    // Also sweeps out references whose collider has been destroyed.
    std::erase_if(enabledColliders, [this](const Ref<Collider>& other) { return !other || other.get() == this; });
}

std::vector<Ref<Collider>> Collider::Overlaps(LayerMask mask) const {
    std::vector<Ref<Collider>> others = Physics::Overlap(shape(), mask);
    // Only this collider is left out; another one on the same node stays in, though Touches would
    // refuse it.
    std::erase_if(others, [this](const Ref<Collider>& other) { return other.get() == this; });
    return others;
}

bool Collider::Touches(const Collider& other, bool solid) const {
    // Goes one way, from this one's mask to the other's layer, so A may report B while B ignores
    // A.
    return (solid ? collides : detects).Meets(other.layer) && other.activeAndEnabled() && &other.node() != &node() &&
           shape().Overlaps(other.shape());
}

Collision Collider::CollisionWith(const Ref<Collider>& other) const {
    const Rect mine = bounds();
    const Rect theirs = other->bounds();
    const Rect shared{glm::max(mine.min, theirs.min), glm::min(mine.max, theirs.max)};
    const Vec2 apart = shape().center - other->shape().center;
    const float distance = glm::length(apart);
    // Centres that coincide give no direction, and dividing by their distance of zero would give
    // NaN.
    return {other, shared.center(), distance > 0 ? apart / distance : Vec2(0)};
}

void Collider::UpdateContacts() {
    // Turns false once a handler has disabled this one, even if it was enabled again, since
    // OnEnable clears the list being walked.
    const auto undisturbed = [this, life = m_life] { return activeAndEnabled() && m_life == life; };

    for (size_t i = 0; undisturbed() && i < m_contacts.size();) {
        // A copy, because a handler may clear the list while the event is being raised.
        const auto [other, life, solid] = m_contacts[i];
        if (other && other->m_life == life && Touches(*other, solid)) {
            ++i;
            solid ? collisionStayEvent.Raise(CollisionWith(other)) : stayEvent.Raise(other);
            continue;
        }
        // The next contact moves into this index, so `i` stays where it is.
        m_contacts.erase(m_contacts.begin() + static_cast<ptrdiff_t>(i));
        if (!other) continue;
        if (solid) {
            collisionExitEvent.Raise(CollisionWith(other));
            continue;
        }
        exitEvent.Raise(other);
        // The handlers of exitEvent may have destroyed the other one.
        if (other && !m_onExit.empty()) m_onExit.Invoke(other);
    }

    // A pair that is both trigger and solid holds two contacts, told apart by `solid`, and each
    // enters and exits by itself.
    for (const bool solid : {false, true}) {
        if ((solid ? collides : detects).empty()) continue;
        for (const Ref<Collider>& other : thisFrame) {
            if (!undisturbed()) return;
            if (!other || !Touches(*other, solid)) continue;
            if (std::ranges::any_of(m_contacts, [&](const Contact& known) {
                    return known.other.get() == other.get() && known.solid == solid;
                }))
                continue;
            m_contacts.push_back({other, other->m_life, solid});
            if (solid) {
                collisionEnterEvent.Raise(CollisionWith(other));
                continue;
            }
            enterEvent.Raise(other);
            if (other && !m_onEnter.empty()) m_onEnter.Invoke(other);
        }
    }
}

void BoxCollider::Bind(Binder& bind) {
    Collider::Bind(bind);
    BIND(m_box);
}

Shape BoxCollider::shape() const {
    const Affine& transform = node().transform();
    const Vec2 scale{glm::length(transform.x), glm::length(transform.y)};
    // A size of (100, 40) under scales of 2 and 1 gives half sizes of (100, 20). A width scaled to
    // nothing has no direction left, so the axis falls back to x.
    return {transform.Apply(localCenter()), glm::abs(size()) * scale / 2.0f,
            scale.x > 0 ? transform.x / scale.x : Vec2(1, 0)};
}

void CircleCollider::Bind(Binder& bind) {
    Collider::Bind(bind);
    BIND(radius);
}

Shape CircleCollider::shape() const {
    const Affine& transform = node().transform();
    // The larger scale counts, so it stays a circle under uneven scaling: radius 50 with scales 2
    // and 1 becomes 100.
    return Shape::Circle(transform.Apply(offset),
                         radius * std::max(glm::length(transform.x), glm::length(transform.y)));
}

std::vector<Ref<Collider>> Physics::Overlap(const Shape& shape, LayerMask mask) {
    std::vector<Ref<Collider>> found;
    for (const Ref<Collider>& collider : enabledColliders) {
        if (collider && mask.Meets(collider->layer) && shape.Overlaps(collider->shape())) found.push_back(collider);
    }
    return found;
}

void Physics::UpdateTriggers() {
    // A collider that a handler enables during this pass is first met here in the next frame,
    // while Overlap finds it at once.
    thisFrame = enabledColliders;
    for (const Ref<Collider>& collider : thisFrame) {
        if (collider && !(collider->detects.empty() && collider->collides.empty())) collider->UpdateContacts();
    }
}
