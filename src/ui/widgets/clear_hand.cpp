#include "ui/widgets/clear_hand.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"

REGISTER_COMPONENT(ClearHand);

namespace {

// The button and what stands on it, its name under it among them.
Rect Face(const Node& button) {
    Rect face = button.worldRect();
    for (const auto& child : button.children()) {
        if (child->activeInScene() && !child->worldRect().empty()) face = face.Union(child->worldRect());
    }
    return face;
}

void Collect(const Node& at, const Node& own, std::vector<Rect>& faces) {
    if (&at == &own || !at.activeInScene()) return;
    if (at.Get<Button>()) {
        faces.push_back(Face(at));
        return;
    }
    for (const auto& child : at.children()) Collect(*child, own, faces);
}

}  // namespace

void ClearHand::Place(bool always) {
    if (m_spots.empty() || !node().parent()) return;
    // The hand's own button, then the column it stands in and the columns beside it, under one parent.
    const Node* own = node().parent();
    while (own->parent() && !own->Get<Button>()) own = own->parent();
    const Node* scope = own;
    while (scope->parent() && !scope->Get<LayoutGroup>()) scope = scope->parent();
    if (scope->parent()) scope = scope->parent();

    // The buttons of the columns, and not what passes by, such as the flying chest.
    std::vector<Rect>& faces = m_faces;
    faces.clear();
    for (const auto& column : scope->children()) {
        if (column->Get<LayoutGroup>()) Collect(*column, *own, faces);
    }
    // Nor its own button's name.
    for (const auto& child : own->children()) {
        if (child->activeInScene() && child->Get<Label>()) faces.push_back(child->worldRect());
    }
    // Its picture bobs: it looks again only when its button or what stands around it has moved, so that the bob
    // does not carry it from spot to spot.
    if (!always && own->worldRect() == m_placedBeside && faces == m_placedAmong) return;
    m_placedBeside = own->worldRect();
    m_placedAmong.assign(faces.begin(), faces.end());
    // How much of the buttons and names the hand covers from a spot.
    const auto covered = [&](const HandSpot& spot) {
        node().SetAnchoredPosition(spot.pos);
        node().SetRotation(spot.rotation);
        Rect hand = node().worldRect();
        for (const auto& child : node().children()) hand = hand.Union(child->worldRect());
        float area = 0;
        for (const Rect& face : faces) {
            const Rect over = face.Intersection(hand);
            if (!over.empty()) area += over.width() * over.height();
        }
        return area;
    };
    // The first clear spot; with none clear, the one that covers least, the first of equals.
    const HandSpot* best = nullptr;
    float least = 0;
    for (const HandSpot& spot : m_spots) {
        const float area = covered(spot);
        if (area == 0) return;
        if (!best || area < least) {
            best = &spot;
            least = area;
        }
    }
    covered(*best);
}
