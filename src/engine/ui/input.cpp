#include "engine/ui/input.h"

#include <algorithm>

#include "engine/app/raw_input.h"
#include "engine/render/camera.h"
#include "engine/render/draw_order.h"
#include "engine/scene/scene.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/pointer_target.h"

namespace {

constexpr float DRAG_THRESHOLD = 18;

using Targets = std::vector<Ref<PointerTarget>>;

struct Hit {
    Ref<Node> node;
    Affine worldToCanvas;  // The camera's doing, for a node in the world.
    bool interactable = false;
};

struct State {
    bool down = false;
    Vec2 position{0, 0};
    Vec2 pressPosition{0, 0};
    Hit pressed;
    Ref<Node> hovered;
    Targets entered;
    Ref<PointerTarget> dragged;
    bool dragging = false;
    Ref<PointerTarget> focus;

    std::function<void()> backCapture;
    bool back = false;
    bool wentDown = false;
    bool wentUp = false;
};

State state;

struct Catcher {
    DrawItem item;
    // Null once the node is gone, should a change have gone uncounted.
    Ref<Node> node;
};

// What may catch the pointer, back to front, as the scene stood when it was gathered: nothing else can be hit. While
// Node::hitShapeChanges stands, none of it has moved, come or gone but for the camera's carrying the world, so that a
// frame in which nothing changed hit-tests without gathering and sorting the whole scene again. A node that could catch
// the pointer moves the count as it is doomed, disabled or destroyed, so that the list is gathered anew before any of
// its nodes is read again.
struct Catchers {
    std::vector<Catcher> items;
    uint64_t changes = 0;
    // The camera's as they were gathered, and its move since.
    Affine worldView;
    bool cameraMoved = false;
    Affine cameraMove;
    bool gathered = false;
    // How often it was gathered anew.
    uint64_t gatherings = 0;
};

Catchers catchers;

// The camera carries the world's items under a still pointer.
Affine ToCanvas(const DrawItem& item) {
    return item.onCanvas || !catchers.cameraMoved ? item.toCanvas : catchers.cameraMove * item.toCanvas;
}

bool Catches(const Catcher& catcher, Vec2 point) {
    const DrawItem& item = catcher.item;
    if (!catcher.node || !(item.node->roles() & PointerTarget::ROLE)) return false;
    if (!item.takesInput || item.node->doomed()) return false;
    if (item.clip) {
        const bool moved = !item.onCanvas && catchers.cameraMoved;
        if (!(moved ? catchers.cameraMove.Apply(*item.clip) : *item.clip).Contains(point)) return false;
    }
    for (const auto& component : item.node->components()) {
        if (!(component->roles() & PointerTarget::ROLE) || !component->activeAndEnabled()) continue;
        const auto* target = static_cast<const PointerTarget*>(component.get());

        const Affine toCanvas = ToCanvas(item);
        const bool flat = toCanvas.x.x * toCanvas.y.y == toCanvas.x.y * toCanvas.y.x;
        if (!flat && target->Contains(toCanvas.Inverse().Apply(point))) return true;
    }
    return false;
}

bool SameAffine(const Affine& a, const Affine& b) {
    return a.x == b.x && a.y == b.y && a.origin == b.origin;
}

std::span<const Catcher> LaidOutScene() {
    UiLayout::Flush();
    const Affine worldView = Camera::WorldToCanvas();
    if (catchers.gathered && catchers.changes == Node::hitShapeChanges()) {
        catchers.cameraMoved = !SameAffine(catchers.worldView, worldView);
        if (catchers.cameraMoved) catchers.cameraMove = worldView * catchers.worldView.Inverse();
        return catchers.items;
    }
    catchers.items.clear();
    for (const DrawItem& item : DrawOrder::Collect()) {
        if (item.node->roles() & PointerTarget::ROLE) catchers.items.push_back({item, item.node});
    }
    catchers.changes = Node::hitShapeChanges();
    catchers.worldView = worldView;
    catchers.cameraMoved = false;
    catchers.gathered = true;
    ++catchers.gatherings;
    return catchers.items;
}

Hit HitAt(Vec2 point) {
    const std::span<const Catcher> items = LaidOutScene();
    for (auto catcher = items.rbegin(); catcher != items.rend(); ++catcher) {
        if (!Catches(*catcher, point)) continue;
        const DrawItem& item = catcher->item;
        return {item.node, ToCanvas(item) * item.node->transform().Inverse(), item.interactable};
    }
    return {};
}

// Handlers may change the scene in any way, so whom to call is settled before the first call.
Targets TargetsOn(const Hit& hit, bool withAncestors) {
    Targets targets;
    for (Node* node = hit.node; node && hit.interactable; node = withAncestors ? node->parent() : nullptr) {
        for (PointerTarget* target : node->GetAll<PointerTarget>()) {
            if (target->activeAndEnabled()) targets.emplace_back(target);
        }
    }
    return targets;
}

PointerEvent EventFor(const PointerTarget& target, Vec2 delta = {0, 0}) {
    const Affine toCanvas = state.pressed.worldToCanvas * target.node().transform();
    return {state.position, toCanvas.Inverse().Apply(state.position), delta};
}

void Send(const Targets& targets, void (PointerTarget::*handler)(const PointerEvent&)) {
    for (const Ref<PointerTarget>& target : targets) {
        if (target) (target.get()->*handler)(EventFor(*target));
    }
}

Targets Without(Targets targets, const Targets& others) {
    std::erase_if(targets, [&](const Ref<PointerTarget>& target) {
        return std::ranges::find(others, target.get(), &Ref<PointerTarget>::get) != others.end();
    });
    return targets;
}

// An exit also reaches a target that was hidden under the finger, so that a hold always ends.
void Hover(const Hit& hit) {
    if (hit.node.get() == state.hovered.get() && !state.hovered.expired()) return;
    state.hovered = hit.node;
    const Targets now = TargetsOn(hit, true);
    const Targets before = std::exchange(state.entered, now);
    Send(Without(before, now), &PointerTarget::OnPointerExit);
    Send(Without(now, before), &PointerTarget::OnPointerEnter);
}

void Release(bool mayClick) {
    if (!std::exchange(state.down, false)) return;
    state.wentUp = true;

    if (state.dragging) {
        if (state.dragged) state.dragged->OnEndDrag(EventFor(*state.dragged));
    } else {
        const bool clicked = mayClick && HitAt(state.position).node.get() == state.pressed.node.get();
        Send(TargetsOn(state.pressed, false), &PointerTarget::OnPointerUp);
        if (clicked) Send(TargetsOn(state.pressed, false), &PointerTarget::OnPointerClick);
    }
    Hover({});
    state.pressed = {};
    state.dragging = false;
}

void Press(Vec2 point) {
    Release(false);
    state.down = state.wentDown = true;
    state.position = state.pressPosition = point;
    state.pressed = HitAt(point);

    if (state.focus && &state.focus->node() != state.pressed.node.get()) Input::SetFocus(nullptr);
    Hover(state.pressed);
    Send(TargetsOn(state.pressed, false), &PointerTarget::OnPointerDown);
}

// A drag takes the finger away from whatever it pressed.
void OfferDrag() {
    for (const Ref<PointerTarget>& target : TargetsOn(state.pressed, true)) {
        if (!target || !target->OnBeginDrag(EventFor(*target, state.position - state.pressPosition))) continue;
        state.dragging = true;
        state.dragged = target;
        Send(TargetsOn(state.pressed, false), &PointerTarget::OnPointerUp);
        Hover({});
        return;
    }
}

void Move(Vec2 point) {
    Vec2 delta = point - std::exchange(state.position, point);
    if (!state.down) return;

    if (!state.dragging && glm::distance(point, state.pressPosition) >= DRAG_THRESHOLD) {
        OfferDrag();
        delta = point - state.pressPosition;
    }
    if (!state.dragging) {
        Hover(HitAt(point));
    } else if (state.dragged && state.dragged->activeAndEnabled()) {
        state.dragged->OnDrag(EventFor(*state.dragged, delta));
    }
}

void Wheel(const RawInput& input) {
    if (state.down) return;
    state.position = input.position;
    for (const Ref<PointerTarget>& target : TargetsOn(HitAt(input.position), true)) {
        if (target && target->OnWheel(EventFor(*target, input.wheel))) return;
    }
}

// The scene can change under a finger that stays still.
const FrameHook follow{FramePhase::Input, [] {
                           if (state.down && !state.dragging) Hover(HitAt(state.position));
                       }};
const FrameHook forget{FramePhase::End, [] { state.back = state.wentDown = state.wentUp = false; }};
const OnRestart reset{[] {
    state = {};
    catchers.items.clear();
    catchers.gathered = false;
    ++catchers.gatherings;
}};

}  // namespace

void Input::Handle(const RawInput& input) {
    using Kind = RawInput::Kind;
    switch (input.kind) {
        case Kind::Press: return Press(input.position);
        case Kind::Move: return Move(input.position);
        case Kind::Release: state.position = input.position; return Release(true);
        case Kind::Cancel: return Release(false);
        case Kind::Wheel: return Wheel(input);
        case Kind::Enter: return SetFocus(nullptr);
        case Kind::Back:
            // A screen of the platform's own, such as a video, takes the key: the game's popup under it would else
            // close.
            if (const auto capture = state.backCapture) return capture();
            state.back = true;
            return backEvent.Raise();
        case Kind::Text: return state.focus ? state.focus->OnText(input.text) : void();
        case Kind::Backspace: return state.focus ? state.focus->OnBackspace() : void();
    }
}

void Input::CaptureBack(std::function<void()> handler) {
    state.backCapture = std::move(handler);
}

bool Input::backPressed() {
    return state.back;
}

bool Input::pointerWentDown() {
    return state.wentDown;
}

bool Input::pointerWentUp() {
    return state.wentUp;
}

bool Input::pointerDown() {
    return state.down;
}

Vec2 Input::pointerPosition() {
    return state.position;
}

Node* Input::HitTest(Vec2 point) {
    return HitAt(point).node;
}

uint64_t Input::hitChanges() {
    LaidOutScene();
    return catchers.gatherings;
}

std::vector<Node*> Input::HitTestAll(Vec2 point) {
    std::vector<Node*> nodes;
    for (const Catcher& catcher : LaidOutScene()) {
        if (Catches(catcher, point)) nodes.insert(nodes.begin(), catcher.item.node);
    }
    return nodes;
}

PointerTarget* Input::focus() {
    return state.focus;
}

void Input::SetFocus(PointerTarget* target) {
    const Ref<PointerTarget> former = std::exchange(state.focus, target);
    if (former && former.get() != target) former->OnFocusLost();
}
