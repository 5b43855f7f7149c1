#pragma once

#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

// A place beside its button where a pointing hand may stand, which way it turns there, and how large it is: smaller
// on its own button's face, where it leaves the buttons around it clear when no place beside is.
struct HandSpot {
    Vec2 pos{0, 0};
    float rotation = 0;
    float scale = 1;

    void Bind(Binder& bind) {
        BIND(pos, rotation);
        BIND_OPTIONAL(scale);
    }
};

// A hint hand that points at a button. Its picture shows only while a finger could reach that button: never under a
// guided tutorial's veil, behind a popup, or beside the tutorial's own hand on the same button. With spots, it
// stands at the first of them where it covers none of the buttons shown around it in the columns of side buttons,
// nor their names, nor another hand: the columns fill as features open, and a spot that was clear at first may not
// stay so. With every spot taken it keeps the one that covers least. It looks again only when what stands around it
// has moved, so that the bob of its picture does not carry it from spot to spot, and a frame in which nothing moved
// costs it nothing but a look at two counts.
class ClearHand : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_spots);
        BIND_OPTIONAL(m_button);
    }
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

    // Whether its picture shows now.
    bool pointing() const { return m_pointing; }
    // Where the hand stands at its spot, its picture with it; empty before it has taken one.
    const Rect& placed() const { return m_placed; }

private:
    bool Reachable() const;
    bool Uncovered() const;
    void Point(bool pointing);
    void Place(bool always);

    std::vector<HandSpot> m_spots;
    // The button it points at: unset, the button it stands in.
    Ref<Node> m_button;
    bool m_pointing = true;
    // Whether its button was uncovered, and at which count of the hit tests' changes that was found.
    bool m_uncovered = false;
    bool m_tested = false;
    uint64_t m_testedAt = 0;
    // The count of the hands' moves when it last looked for its spot.
    uint64_t m_placedAtHands = 0;
    Rect m_placed;
    // The buttons and names around it, kept from frame to frame so that placing the hand allocates nothing.
    std::vector<Rect> m_faces;
    // Its button, and the buttons and names around it, as they stood when the hand last took its spot.
    Rect m_placedBeside;
    std::vector<Rect> m_placedAmong;
};
