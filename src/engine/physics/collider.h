#pragma once

#include <vector>

#include "engine/physics/layer_mask.h"
#include "engine/physics/shape.h"
#include "engine/scene/component.h"

class Collider;

// Where two solid colliders touch, as the one that reports it sees it.
struct Collision {
    Ref<Collider> collider;  // the other one
    Vec2 point{0, 0};        // the middle of where their bounds overlap
    Vec2 normal{0, 0};       // from the other one towards this one; zero when their centres meet
};

// An area that moves, turns and scales with its node. One that `detects` some layers is a trigger, and one that
// `collides` with some is solid towards them: once a frame, after the tweens, it reports who has come and gone,
// starting afresh whenever either side is enabled again. Nothing is pushed apart.
class Collider : public Component {
public:
    // Stay comes in every frame of a contact but the first. A collider that is disabled leaves; a destroyed one
    // leaves without a word.
    Event<Ref<Collider>> enterEvent;
    Event<Ref<Collider>> stayEvent;
    Event<Ref<Collider>> exitEvent;
    // The same for solid contacts, with where they touch.
    Event<Collision> collisionEnterEvent;
    Event<Collision> collisionStayEvent;
    Event<Collision> collisionExitEvent;

    void Bind(Binder& bind) override;
    void OnEnable() override;
    void OnDisable() override;

    // Where it is in the world right now.
    virtual Shape shape() const = 0;
    Rect bounds() const { return shape().bounds(); }
    bool OverlapPoint(Vec2 point) const { return shape().Overlaps(Shape::Point(point)); }
    // The other colliders that it overlaps.
    std::vector<Ref<Collider>> Overlaps(LayerMask mask) const;

    LayerMask layer{1};
    LayerMask detects;
    LayerMask collides;
    Vec2 offset{0, 0};

private:
    friend class Physics;

    struct Contact {
        Ref<Collider> other;
        uint32_t life;
        bool solid;
    };

    void UpdateContacts();
    bool Touches(const Collider& other, bool solid) const;
    Collision CollisionWith(const Ref<Collider>& other) const;

    Actions m_onEnter;
    Actions m_onExit;
    std::vector<Contact> m_contacts;
    uint32_t m_life = 0;  // changes with every enabling
};

// The node's rectangle, unless it is given a `box` size of its own around the pivot.
class BoxCollider : public Collider {
public:
    void Bind(Binder& bind) override;
    Shape shape() const override;

    Vec2 size() const { return m_box.value_or(node().size()); }
    // Its centre in the node's own space: the offset, from the middle of the node's rectangle when it takes its size.
    Vec2 localCenter() const { return offset + (m_box ? Vec2(0) : node().rect().center()); }
    void SetSize(Vec2 size) { m_box = size; }

private:
    std::optional<Vec2> m_box;
};

class CircleCollider : public Collider {
public:
    void Bind(Binder& bind) override;
    Shape shape() const override;

    float radius = 50;
};

// Queries over the enabled colliders as they stand at this moment. Results come in the order of enabling.
class Physics {
public:
    static std::vector<Ref<Collider>> Overlap(const Shape& shape, LayerMask mask = LayerMask::All());
    static std::vector<Ref<Collider>> OverlapCircle(Vec2 center, float radius, LayerMask mask) {
        return Overlap(Shape::Circle(center, radius), mask);
    }
    static std::vector<Ref<Collider>> OverlapBox(Vec2 center, Vec2 size, LayerMask mask) {
        return Overlap(Shape::Box(center, size), mask);
    }

    // The scene calls this once a frame.
    static void UpdateTriggers();
};
