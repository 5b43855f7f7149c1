#include "ui/widgets/clear_hand.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/guide.h"
#include "engine/ui/input.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"

REGISTER_COMPONENT(ClearHand);

namespace {

// Moves whenever a hand takes another spot, shows or hides, so that the hands around it look again.
uint64_t g_handsMoved = 0;

// The button and what stands on it, its name under it among them.
Rect Face(const Node& button) {
    Rect face = button.worldRect();
    for (const auto& child : button.children()) {
        if (child->activeInScene() && !child->worldRect().empty()) face = face.Union(child->worldRect());
    }
    return face;
}

// The hands that point at the buttons before its own, where they took their spots: a hand keeps its spot, and the
// hands of the buttons after it stand clear of it.
void CollectHands(const Node& at, std::vector<Rect>& faces) {
    // A hidden branch shows no hand: a spot its hidden hands still hold would push the hands around it aside for
    // nothing.
    if (!at.activeInScene()) return;
    if (const ClearHand* hand = at.Get<ClearHand>(); hand && hand->pointing() && !hand->placed().empty()) {
        faces.push_back(hand->placed());
    }
    for (const auto& child : at.children()) CollectHands(*child, faces);
}

void Collect(const Node& at, const Node& own, std::vector<Rect>& faces, bool& passedOwn) {
    if (&at == &own) passedOwn = true;
    // A hand stands on its own button, which it must not shun; and a hidden branch covers nothing, so counting it would
    // push the hand aside for nothing.
    if (&at == &own || !at.activeInScene()) return;
    if (at.Get<Button>()) {
        faces.push_back(Face(at));
        if (!passedOwn) CollectHands(at, faces);
        return;
    }
    for (const auto& child : at.children()) Collect(*child, own, faces, passedOwn);
}

// The button a hand stands in.
Node* ButtonOf(Node& hand) {
    Node* own = hand.parent();
    while (own->parent() && !own->Get<Button>()) own = own->parent();
    return own;
}

}  // namespace

void ClearHand::OnCreate() {
    if (!m_button) m_button = ButtonOf(node());
}

// Its picture waits for the end of the frame, when what covers the button has been laid out.
void ClearHand::OnEnable() {
    m_pointing = true;
    Point(false);
    m_tested = false;
}

void ClearHand::OnDisable() {
    if (!m_placed.empty()) ++g_handsMoved;
}

// What covers its button changes with a popup that opens or closes, a veil that moves or a layout: its button is
// tested again only then, and the hand looks for its spot again only then or when another hand moved.
void ClearHand::OnLateUpdate() {
    const uint64_t hitChanges = Input::hitChanges();
    const bool retest = !m_tested || hitChanges != m_testedAt;
    if (retest) {
        m_uncovered = Uncovered();
        m_testedAt = hitChanges;
        m_tested = true;
    }
    // The tutorial's own hand may come to its button while nothing that catches the pointer changes.
    const bool shown = m_uncovered && Reachable();
    const bool returned = shown && !m_pointing;
    Point(shown);
    if (m_pointing && (retest || returned || m_placedAtHands != g_handsMoved)) Place(returned);
    m_placedAtHands = g_handsMoved;
}

// Its button is shown, and the tutorial's own hand is not already on it.
bool ClearHand::Reachable() const {
    // A hand over a hidden button would point at nothing.
    if (!m_button->activeInScene()) return false;
    for (const auto& child : m_button->children()) {
        // A second hand beside the tutorial's would point twice at the one button.
        if (child->activeInScene() && child->Get<GuideHand>()) return false;
    }
    return true;
}

// A finger could press its button where the hand points.
bool ClearHand::Uncovered() const {
    // A hidden button cannot be pressed. The hit test would find it so as well, after a look through all that catches
    // a tap on the screen.
    if (!m_button->activeInScene()) return false;
    const Node* hit = Input::HitTest(m_button->worldRect().center());
    return hit && (hit == m_button.get() || hit->IsInside(*m_button));
}

void ClearHand::Point(bool pointing) {
    // Only a change shows or hides the picture and tells the hands around it to look again; each frame anew it would
    // change nothing but cost a walk of the hand's children.
    if (pointing == m_pointing) return;
    m_pointing = pointing;
    for (const auto& child : node().children()) child->SetActive(pointing);
    if (!pointing && !m_placed.empty()) ++g_handsMoved;
    if (!pointing) m_placed = {};
}

void ClearHand::Place(bool always) {
    // A hand laid out without spots stays where its layout put it: there is none to choose, and the walk of the
    // columns would be for nothing.
    if (m_spots.empty()) return;
    // The hand's own button, then the column it stands in and the columns beside it, under one parent.
    const Node* own = ButtonOf(node());
    const Node* scope = own;
    while (scope->parent() && !scope->Get<LayoutGroup>()) scope = scope->parent();
    if (scope->parent()) scope = scope->parent();

    // The buttons of the columns, and not what passes by, such as the flying chest.
    std::vector<Rect>& faces = m_faces;
    faces.clear();
    bool passedOwn = false;
    for (const auto& column : scope->children()) {
        if (column->Get<LayoutGroup>()) Collect(*column, *own, faces, passedOwn);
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
    const Rect before = m_placed;
    // How much of the buttons and names the hand covers from a spot.
    const auto covered = [&](const HandSpot& spot) {
        node().SetAnchoredPosition(spot.pos);
        node().SetRotation(spot.rotation);
        node().SetScale({spot.scale, spot.scale});
        Rect hand = node().worldRect();
        for (const auto& child : node().children()) hand = hand.Union(child->worldRect());
        m_placed = hand;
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
        if (area == 0) {
            best = nullptr;
            break;
        }
        if (!best || area < least) {
            best = &spot;
            least = area;
        }
    }
    if (best) covered(*best);
    if (m_placed != before) ++g_handsMoved;
}
