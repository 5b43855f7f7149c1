#pragma once

#include "engine/ui/pointer_target.h"

NAMED_ENUM(ScrollAxis, Vertical, Horizontal, Both);

// Moves its content, the first child, behind its own rectangle by drag and wheel. The content's place is the only
// state, so code and tweens may move it too.
class ScrollView : public PointerTarget {
public:
    // With the normalised position, in any frame in which the content moved.
    Event<Vec2> changedEvent;

    void Bind(Binder& bind) override;
    void OnDisable() override;
    void OnLateUpdate() override;

    Node& content() const { return node().child(0); }
    Node& viewport() const { return node(); }
    bool horizontal() const { return m_axis != ScrollAxis::Vertical; }
    bool vertical() const { return m_axis != ScrollAxis::Horizontal; }
    void SetAxis(ScrollAxis axis) { m_axis = axis; }

    // (0, 0) shows the content's bottom left and (1, 1) its top right.
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    void SetHorizontalPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
    void SetVerticalPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }

    // Brings a descendant of the content as near to the middle as the content's ends allow.
    void CenterOn(const Node& item);
    void StopMovement();
    bool dragging() const { return m_dragging; }
    // Whether a finger holds the content or it still coasts from a fling or a wheel turn.
    bool moving() const { return m_dragging || m_velocity != Vec2{0, 0} || m_wheelLeft != Vec2{0, 0}; }

    void OnPointerEnter(const PointerEvent&) override { m_velocity = {0, 0}; }
    bool OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    bool OnWheel(const PointerEvent& event) override;

protected:
    // The local positions between which the content may rest.
    virtual Rect Range() const;
    // Moves the content for one frame in which no finger holds it.
    virtual void Coast(float seconds);

    Vec2 axes() const { return Vec2(horizontal(), vertical()); }
    Vec2 PositionCentering(const Node& item) const;
    void MoveTo(Vec2 position);
    static Vec2 Approach(Vec2 from, Vec2 to, float seconds);

    Vec2 m_velocity{0, 0};

private:
    ScrollAxis m_axis = ScrollAxis::Vertical;
    Actions m_onScroll;

    bool m_dragging = false;
    Vec2 m_pulled{0, 0};  // Where the finger would have the content, were there no ends.
    Vec2 m_wheelLeft{0, 0};
    Vec2 m_lastPosition{0, 0};
};

// A scroll view that comes to rest with one child of its content, a page, in the middle.
class PageView : public ScrollView {
public:
    Event<int> pageChangedEvent;

    PageView() { SetAxis(ScrollAxis::Horizontal); }
    void Bind(Binder& bind) override;

    int page() const { return m_page; }
    int pageCount() const;
    void SetPage(int page, bool animate = true);
    void NextPage() { SetPage(m_page + 1); }
    void PreviousPage() { SetPage(m_page - 1); }

    void OnEndDrag(const PointerEvent& event) override;
    bool OnWheel(const PointerEvent& event) override;

private:
    Rect Range() const override;
    void Coast(float seconds) override;
    Vec2 PositionOf(int page) const;

    int m_page = 0;
    Actions m_onPage;
};
