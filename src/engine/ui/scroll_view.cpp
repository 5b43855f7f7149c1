/*
 * Moves a content node behind the view's rectangle and reports its normalised place. A drag moves
 * the content directly; a release or wheel turn leaves a velocity or a distance, which
 * OnLateUpdate has Coast work off frame by frame. Range gives the limits of rest. PageView
 * overrides Range and Coast, so that its content settles on the chosen page instead of running
 * out. Positions depend on the layout, so code that reads them from outside the frame update
 * flushes it first.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/time/time.h"
#include "engine/ui/layout_group.h"

REGISTER_COMPONENT(ScrollView);
REGISTER_COMPONENT(PageView);
REGISTER_TAG("scroll", ScrollView, Clip);
REGISTER_TAG("pages", PageView, Clip);

namespace {

constexpr float WHEEL_STEP = 180;
constexpr float SPEED_KEPT_PER_SECOND = 0.1f;
constexpr float SETTLING_RATE = 14;
constexpr float SLOWEST = 8;
constexpr float NEAR = 0.25f;
constexpr float GIVE = 0.35f;  // Of a pull past the end.
constexpr float FLICK_SECONDS = 0.2f;

Vec2 Clamped(Vec2 position, const Rect& range) {
    return glm::clamp(position, range.min, range.max);
}

bool IsPage(const std::shared_ptr<Node>& child) {
    return child->active() && !child->doomed();
}

}  // namespace

void ScrollView::Bind(Binder& bind) {
    BIND(m_axis, m_onScroll);
}

void ScrollView::OnDisable() {
    m_dragging = false;
    StopMovement();
}

void ScrollView::OnLateUpdate() {
    const float seconds = Time::delta();
    // The content is the first child, so without children there is none; and the time is a divisor
    // below.
    if (node().childCount() == 0 || seconds <= 0) return;
    UiLayout::Flush();

    if (m_dragging) {
        // Blends in 35% of the newest speed, so one uneven frame does not decide the fling.
        m_velocity = glm::mix(m_velocity, (content().localPosition() - m_lastPosition) / seconds, 0.35f);
    } else {
        Coast(seconds);
    }
    // Compares places rather than input, so moves by tweens or other code are reported too.
    if (std::exchange(m_lastPosition, content().localPosition()) == content().localPosition()) return;

    const Vec2 position = normalizedPosition();
    m_onScroll.Invoke(position);
    changedEvent.Raise(position);
}

void ScrollView::Coast(float seconds) {
    const Rect range = Range();
    Vec2 position = content().localPosition();

    if (m_wheelLeft != Vec2{0, 0}) {
        const Vec2 left = Approach(m_wheelLeft, {0, 0}, seconds);
        // Moves by what this frame takes off the wheel distance. At 60 frames a second, 180
        // shrinks to about 142.5 and the content moves 37.5, but not past an end.
        position = Clamped(position + std::exchange(m_wheelLeft, left) - left, range);
    }
    position += m_velocity * seconds;

    const Vec2 inside = Clamped(position, range);
    for (int axis = 0; axis < 2; ++axis) {
        const bool pastEnd = inside[axis] != position[axis];
        // Raising to the elapsed time makes the slowing independent of the frame rate. Past an end
        // the speed dies much faster, so that the pull back wins.
        m_velocity[axis] *= pastEnd ? std::exp(-2 * SETTLING_RATE * seconds) : std::pow(SPEED_KEPT_PER_SECOND, seconds);
        if (std::abs(m_velocity[axis]) < SLOWEST) m_velocity[axis] = 0;
    }
    MoveTo(Approach(position, inside, seconds));
}

Vec2 ScrollView::Approach(Vec2 from, Vec2 to, float seconds) {
    // The exponential alone would never arrive, so the last quarter unit is jumped.
    return glm::distance(from, to) < NEAR ? to : glm::mix(to, from, std::exp(-SETTLING_RATE * seconds));
}

void ScrollView::MoveTo(Vec2 position) {
    // Only the difference is applied, as local and anchored positions have different origins; the
    // axes factor zeroes movement the view does not allow.
    const Vec2 step = (position - content().localPosition()) * axes();
    if (glm::length(step) > 0.001f) content().SetAnchoredPosition(content().anchoredPosition() + step);
}

// Content smaller than the view rests where its pivot says: at the top for a list that hangs from the top.
Rect ScrollView::Range() const {
    const Rect view = node().rect();
    const Vec2 size = content().size() * glm::abs(content().scale());
    const Vec2 covering = glm::max(size, view.size());
    // Take a view from -200 to 200 and a content 1000 high with its pivot at the top: the highest
    // place is 800, the lowest 200, where the tops meet. A smaller content gets a single place.
    const Vec2 highest = view.min + covering * content().pivot();
    return {highest - (covering - view.size()), highest};
}

Vec2 ScrollView::normalizedPosition() const {
    UiLayout::Flush();
    const Rect range = Range();
    // Stands for an axis with no travel, where the division below has no meaning.
    Vec2 position = content().pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float travel = range.size()[axis];
        if (travel > 0) position[axis] = (range.max[axis] - content().localPosition()[axis]) / travel;
    }
    return position;
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    UiLayout::Flush();
    // Otherwise a fling still under way would carry the content off again.
    StopMovement();
    const Rect range = Range();
    MoveTo(range.max - range.size() * position);
}

Vec2 ScrollView::PositionCentering(const Node& item) const {
    Vec2 middle = item.rect().center();
    // Takes the item's middle from its own space up through each parent into the view's, where it
    // can be compared with the view's centre.
    for (const Node* step = &item; step && step != &node(); step = step->parent()) {
        middle = Affine::From(step->localPosition(), step->rotation(), step->scale()).Apply(middle);
    }
    return content().localPosition() + node().rect().center() - middle;
}

void ScrollView::CenterOn(const Node& item) {
    UiLayout::Flush();
    StopMovement();
    MoveTo(Clamped(PositionCentering(item), Range()));
}

void ScrollView::StopMovement() {
    m_velocity = m_wheelLeft = {0, 0};
}

// A drag across the view's axis is left to a scroll view further out.
bool ScrollView::OnBeginDrag(const PointerEvent& event) {
    const bool sideways = std::abs(event.delta.x) > std::abs(event.delta.y);
    if (node().childCount() == 0 || !(sideways ? horizontal() : vertical())) return false;

    StopMovement();
    m_dragging = true;
    const Vec2 inside = Clamped(content().localPosition(), Range());
    // Undoes the damping of OnDrag, so that catching the content past an end does not make it
    // jump: 35 beyond the end counts as a pull of 100.
    m_pulled = inside + (content().localPosition() - inside) / GIVE;
    return true;
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (!m_dragging) return;
    // The delta is on the canvas, so it is turned and scaled into the view's space first.
    m_pulled += node().transform().Inverse().ApplyToVector(event.delta);
    MoveTo(glm::mix(Clamped(m_pulled, Range()), m_pulled, GIVE));
}

void ScrollView::OnEndDrag(const PointerEvent&) {
    // The velocity stays, for Coast to carry on as a fling.
    m_dragging = false;
}

bool ScrollView::OnWheel(const PointerEvent& event) {
    // A view that only moves sideways takes the ordinary wheel as sideways movement.
    const Vec2 notches = vertical() ? -event.delta : Vec2{event.delta.y - event.delta.x, 0};
    m_velocity = {0, 0};
    m_wheelLeft += notches * WHEEL_STEP;
    return true;
}

void PageView::Bind(Binder& bind) {
    ScrollView::Bind(bind);
    BIND(m_page, m_onPage);
    BIND_ACTIONS(NextPage, PreviousPage);
}

int PageView::pageCount() const {
    return static_cast<int>(std::ranges::count_if(content().children(), IsPage));
}

void PageView::SetPage(int page, bool animate) {
    // Without pages the upper bound is 0, so the clamp stays valid.
    page = std::clamp(page, 0, std::max(pageCount() - 1, 0));
    if (!animate) {
        // Done even when the page is unchanged, to jump the content into place. When animated,
        // Coast brings it there from m_page.
        UiLayout::Flush();
        MoveTo(PositionOf(page));
    }
    if (std::exchange(m_page, page) == page) return;
    m_onPage.Invoke(page);
    pageChangedEvent.Raise(page);
}

// A flick turns one page at most, however hard.
void PageView::OnEndDrag(const PointerEvent& event) {
    ScrollView::OnEndDrag(event);
    const auto nearest = [&](Vec2 position) {
        const auto distance = [&](int page) { return glm::length((PositionOf(page) - position) * axes()); };
        int best = 0;
        for (int page = 1; page < pageCount(); ++page) best = distance(page) < distance(best) ? page : best;
        return best;
    };
    const int dropped = nearest(content().localPosition());
    const int flung = nearest(content().localPosition() + m_velocity * FLICK_SECONDS);
    // Dragged nearer to another page, it takes that one and ignores the speed. Dropped on page 2
    // with a fling reaching page 5, it goes to 3.
    SetPage(dropped != m_page ? dropped : std::clamp(flung, dropped - 1, dropped + 1));
}

bool PageView::OnWheel(const PointerEvent& event) {
    const float turn = event.delta.x - event.delta.y;
    // Only the direction counts: one event turns one page, whatever its notches.
    if (turn != 0) SetPage(m_page + (turn > 0 ? 1 : -1));
    return true;
}

Rect PageView::Range() const {
    const Vec2 first = PositionOf(0), last = PositionOf(pageCount() - 1);
    // Later pages usually need a lower position, so the ends are sorted for the clamp.
    return {glm::min(first, last), glm::max(first, last)};
}

void PageView::Coast(float seconds) {
    // OnEndDrag has already turned the fling into a page, so its speed is dropped.
    m_velocity = {0, 0};
    MoveTo(Approach(content().localPosition(), PositionOf(m_page), seconds));
}

Vec2 PageView::PositionOf(int page) const {
    for (const auto& child : content().children()) {
        // The count goes down only on children that are pages, so hidden ones do not shift the
        // numbering.
        if (IsPage(child) && page-- == 0) return PositionCentering(*child);
    }
    return content().localPosition();
}
