#pragma once

#include <functional>
#include <string>

#include "engine/base/geometry.h"
#include "engine/base/named_enum.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_target.h"

// Tools to lead the player's finger to one widget: lift it over everything, darken and deafen the rest, point at it
// and hear its next tap.

// Whether a handle still leads somewhere: a node that is destroyed, or doomed to be at the end of the frame with
// one of its ancestors, is absent.
bool Present(const Node* node);

// Draws a widget above every canvas and catches the pointer there, out of its parents' clipping; Lower puts it back
// as it was, whatever sort order it had of its own.
class Lift {
public:
    static void Raise(Node& node, int order);
    static void Lower(Node& node);
    static bool raised(const Node& node);
};

// Swallows presses, drags and the wheel wherever it lies, so that nothing behind it moves.
class InputShield : public Blocker {
public:
    bool OnBeginDrag(const PointerEvent&) override { return true; }
    bool OnWheel(const PointerEvent&) override { return true; }
};

// Hears the next click on its widget, once, together with the widget's own action, and then goes. It hears the click
// even when that action hides or closes the widget, and gives a plain image a target to be tapped.
class TapHook : public PointerTarget {
public:
    // Replaces a hook that is already there.
    static TapHook& Attach(Node& node, std::function<void()> action);
    static void Detach(Node& node);

    bool tappable() const override { return true; }
    void OnPointerClick(const PointerEvent& event) override;

private:
    std::function<void()> m_action;
};

// Delivers a click to every pointer target of the node, as a tap on its middle would: its own action and any hook.
void SyntheticClick(Node& node);

// A dark veil over the whole screen with a clear window around one widget, in the node's own colour. The widget is
// laid out first, the window grows past it by `grow` in width and height, and the veil fades in over `fade` seconds.
// The window follows the widget while it moves, as the hand inside it does: placed once, it would stay behind over
// nothing when a popup still settling or a list carries the widget on, and leave the widget itself in the dark. An
// optional child "outline" frames the window.
class Spotlight : public Graphic {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;
    void OnLateUpdate() override;
    void Draw(DrawList& list) override;

    void Show(Node& target);
    void Hide();

    const Ref<Node>& target() const { return m_target; }
    // Where the window lies, in the spotlight's own space.
    Rect window() const { return m_window; }

    float grow = 20;
    float fade = 0.4f;

private:
    void Place();

    Ref<Node> m_outline;
    Ref<Node> m_target;
    Tween m_fading;
    Rect m_window;
    float m_fullAlpha = 1;
};

// Points at a widget from inside it, so that it rises and falls with it. Before the widget is destroyed the hand steps
// back home, hidden, so that it outlives every target.
class GuideHand : public Component {
public:
    GuideHand() { AddRole(ROLE_OUTLIVES_PARENTS); }
    void Bind(Binder& bind) override;
    void OnCreate() override;
    void OnAncestorDestroyed() override { Rest(); }

    void PointAt(Node& target);
    // Back under its home, hidden.
    void Rest();
    // Under the target, hidden: it stays out of sight while the widget does its own showing.
    void HideAt(Node& target);
    // Draws at that order at least while it points at the present target: over the screens that lie above its
    // target's, for a hand that its guide takes away whenever a popup comes over it.
    void DrawAtLeast(int order);

    const Ref<Node>& target() const { return m_target; }

private:
    // Whether the hand, its picture with it, lies between the screen's sides.
    bool Within(const Rect& screen) const;

    Ref<Node> m_home;
    Ref<Node> m_target;
    Vec2 m_offset{0, 0};
    // How near the bottom it turns to point down from above: more than the edge where a bar runs along the bottom
    // that would hide the hand's body.
    float m_bottomReach = 180;
};

// Which way a guide's hand leans from its finger: by the edge the widget is near, or always to one side.
NAMED_ENUM(HandLean, Auto, Left, Right);

// Names a widget so that a guide can find it from afar, whether or not it is shown yet.
class Anchor : public Component {
public:
    void Bind(Binder& bind) override;

    // The first node under the root that carries the name, or null; destroyed and doomed ones are absent.
    static Node* Find(std::string_view id);
    static Node* Find(Node& root, std::string_view id);

    const std::string& id() const { return m_id; }
    // A hand points at this widget down from above, so that its body stays clear of a label along the widget's foot.
    bool handFromAbove() const { return m_handFromAbove; }
    // Where on the widget the hand points, from its middle: aside from a label across the middle of a button.
    Vec2 handOffset() const { return m_handOffset; }
    // Which way the hand's body leans from the finger, "left" or "right": clear of the labels in the middle of the
    // widgets beside, as long as the hand stays within the screen. Unset, it leans away from the right edge.
    HandLean handLean() const { return m_handLean; }
    // How large the hand is there: smaller where a full hand would cover a label beside or leave the screen.
    float handScale() const { return m_handScale; }

private:
    std::string m_id;
    bool m_handFromAbove = false;
    HandLean m_handLean = HandLean::Auto;
    float m_handScale = 1;
    Vec2 m_handOffset{0, 0};
};
