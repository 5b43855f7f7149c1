#pragma once

#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

// A place beside its button where a pointing hand may stand, and which way it turns there.
struct HandSpot {
    Vec2 pos{0, 0};
    float rotation = 0;

    void Bind(Binder& bind) { BIND(pos, rotation); }
};

// A hand that points at a button of a column of side buttons from the first of its spots where it covers none of
// the buttons shown around it, nor their names: the columns fill as features open, and a spot that was clear at
// first may not stay so. With every spot taken it keeps the one that covers least. It looks again only when what
// stands around it has moved, so that the bob of its picture does not carry it from spot to spot.
class ClearHand : public Component {
public:
    void Bind(Binder& bind) override { BIND(m_spots); }
    void OnEnable() override { Place(true); }
    void OnLateUpdate() override { Place(false); }

private:
    void Place(bool always);

    std::vector<HandSpot> m_spots;
    // The buttons and names around it, kept from frame to frame so that placing the hand allocates nothing.
    std::vector<Rect> m_faces;
    // Its button, and the buttons and names around it, as they stood when the hand last took its spot.
    Rect m_placedBeside;
    std::vector<Rect> m_placedAmong;
};
