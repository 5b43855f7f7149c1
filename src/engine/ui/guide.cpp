#include "engine/ui/guide.h"

#include <algorithm>
#include <vector>

#include "engine/render/canvas.h"
#include "engine/render/draw_list.h"
#include "engine/scene/scene.h"
#include "engine/ui/layout_group.h"

REGISTER_COMPONENT(InputShield);
REGISTER_COMPONENT(Spotlight);
REGISTER_COMPONENT(GuideHand);
REGISTER_COMPONENT(Anchor);

namespace {

// Remembers what a lifted node was before, to put it back.
struct Lifted : Component {
    bool addedSortOrder = false;
    int formerOrder = 0;
};

// How far the veil reaches past its node, for windows wider than the canvas.
constexpr float VEIL_MARGIN = 600;

// How near the right edge a hand turns so as to stay in sight.
constexpr float EDGE_REACH = 180;

// The order that a node draws at: that of the nearest sort order or canvas above it.
int DrawnOrder(const Node& node) {
    for (const Node* at = &node; at; at = at->parent()) {
        if (const SortOrder* sort = at->Get<SortOrder>(); sort && sort->activeAndEnabled()) return sort->order;
        if (const Canvas* canvas = at->Get<Canvas>(); canvas && canvas->activeAndEnabled()) return canvas->order;
    }
    return 0;
}

}  // namespace

bool Present(const Node* node) {
    for (const Node* at = node; at; at = at->parent()) {
        if (at->doomed()) return false;
    }
    return node != nullptr;
}

void Lift::Raise(Node& node, int order) {
    Lifted* lifted = node.Get<Lifted>();
    SortOrder* sort = node.Get<SortOrder>();
    if (!lifted) {
        lifted = &node.Add<Lifted>();
        lifted->addedSortOrder = sort == nullptr;
        if (sort) lifted->formerOrder = sort->order;
    }
    if (!sort) sort = &node.Add<SortOrder>();
    sort->SetOrder(order);
}

void Lift::Lower(Node& node) {
    Lifted* lifted = node.Get<Lifted>();
    // A node never lifted has no former order to go back to; reading one would dereference nothing.
    if (!lifted) return;
    if (SortOrder* sort = node.Get<SortOrder>()) {
        if (lifted->addedSortOrder) {
            sort->Remove();
        } else {
            sort->SetOrder(lifted->formerOrder);
        }
    }
    lifted->Remove();
}

bool Lift::raised(const Node& node) {
    return node.Get<Lifted>() != nullptr;
}

TapHook& TapHook::Attach(Node& node, std::function<void()> action) {
    TapHook* hook = node.Get<TapHook>();
    if (!hook) hook = &node.Add<TapHook>();
    hook->m_action = std::move(action);
    return *hook;
}

void TapHook::Detach(Node& node) {
    if (TapHook* hook = node.Get<TapHook>()) hook->Remove();
}

// The action may take the hook away itself, at its own step; otherwise the hook goes once the action is done.
void TapHook::OnPointerClick(const PointerEvent&) {
    const std::function<void()> action = std::exchange(m_action, nullptr);
    const Ref<TapHook> self = this;
    if (action) action();
    if (self) self->Remove();
}

void SyntheticClick(Node& node) {
    // A button on its way out would run its action for a screen that is closing.
    if (!Present(&node)) return;
    std::vector<Ref<PointerTarget>> targets;
    for (PointerTarget* target : node.GetAll<PointerTarget>()) {
        if (target->activeAndEnabled()) targets.emplace_back(target);
    }
    const Vec2 middle = node.transform().Apply(node.rect().center());
    for (const Ref<PointerTarget>& target : targets) {
        if (target) target->OnPointerClick({middle, target->node().rect().center(), {0, 0}});
    }
}

void Spotlight::Bind(Binder& bind) {
    Graphic::Bind(bind);
    BIND_OPTIONAL(m_outline);
    BIND(grow, fade);
}

void Spotlight::OnCreate() {
    m_fullAlpha = alpha();
}

void Spotlight::Show(Node& target) {
    m_target = &target;
    node().Show();
    m_fading.Kill();
    UiLayout::Flush();
    Place();
    SetAlpha(0);
    m_fading = Tween::Fade(this, m_fullAlpha, fade).Ease(Ease::Linear);
}

void Spotlight::Hide() {
    Component::Hide();
    m_fading.Kill();
    m_target = nullptr;
}

// Placed again each frame: a widget still settling as its popup opens would else be lit where it stood at the start,
// with the window off its edges.
void Spotlight::OnLateUpdate() {
    if (Present(m_target)) Place();
}

void Spotlight::Place() {
    Rect hole = node().transform().Inverse().Apply(m_target->worldRect());
    hole.min -= Vec2{grow / 2};
    hole.max += Vec2{grow / 2};
    m_window = hole;
    if (m_outline) {
        m_outline->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        m_outline->SetPivot({0.5f, 0.5f});
        m_outline->SetAnchoredPosition(hole.center());
        m_outline->SetSizeDelta(hole.size());
    }
}

// Four panes around the window, reaching past the node's edges so that no seam shows at the screen's border.
void Spotlight::Draw(DrawList& list) {
    if (alpha() <= 0) return;
    const Rect screen = node().rect();
    const Vec2 low = screen.min - Vec2{VEIL_MARGIN};
    const Vec2 high = screen.max + Vec2{VEIL_MARGIN};
    const Rect hole{glm::clamp(m_window.min, low, high), glm::clamp(m_window.max, low, high)};
    const Paint paint{.color = color()};
    list.Fill({{low.x, hole.max.y}, high}, paint);
    list.Fill({low, {high.x, hole.min.y}}, paint);
    list.Fill({{low.x, hole.min.y}, {hole.min.x, hole.max.y}}, paint);
    list.Fill({{hole.max.x, hole.min.y}, {high.x, hole.max.y}}, paint);
}

void GuideHand::Bind(Binder& bind) {
    BIND_OPTIONAL(m_home, m_offset, m_bottomReach);
}

void GuideHand::OnCreate() {
    if (!m_home) m_home = node().parent();
}

void GuideHand::PointAt(Node& target) {
    if (!m_home) m_home = node().parent();
    m_target = &target;
    // Just over the order its target draws at, so that the widgets after the target (the next row of a list) do
    // not cover the hand, while the screens above still do.
    const int order = DrawnOrder(target) + 1;
    node().SetParent(target);
    node().SetAsLastSibling();
    Show();
    if (SortOrder* sort = node().Get<SortOrder>()) {
        sort->SetOrder(order);
    } else {
        node().Add<SortOrder>(order);
    }
    const Anchor* anchor = target.Get<Anchor>();
    node().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    node().SetAnchoredPosition(m_offset + (anchor ? anchor->handOffset() : Vec2{0, 0}));
    // Near the bottom of the screen it points down from above, so that it stays in sight.
    const Node* canvas = node().parent();
    while (canvas && canvas->parent() && !canvas->Get<Canvas>()) canvas = canvas->parent();
    const Vec2 at = canvas ? target.position() - canvas->position() : Vec2{0, 0};
    const bool low = (anchor && anchor->handFromAbove()) || (canvas && at.y < canvas->rect().min.y + m_bottomReach);
    // Near the right edge it points from the left, mirrored, unless its widget says which way it leans.
    const bool right = canvas && at.x > canvas->rect().max.x - EDGE_REACH;
    const HandLean lean = anchor ? anchor->handLean() : HandLean::Auto;
    const bool leansLeft = lean == HandLean::Auto ? right : lean == HandLean::Left;
    const float scale = anchor ? anchor->handScale() : 1.0f;
    node().SetRotation(low ? 180 : 0);
    const auto leanTo = [&](bool left) { node().SetScale({low != left ? -scale : scale, scale}); };
    leanTo(leansLeft);
    // A lean that would carry the hand past the screen's side gives way to the other, which stays within it.
    if (canvas && !Within(canvas->worldRect())) {
        leanTo(!leansLeft);
        if (!Within(canvas->worldRect())) leanTo(leansLeft);
    }
}

bool GuideHand::Within(const Rect& screen) const {
    Rect hand = node().worldRect();
    for (const auto& child : node().children()) hand = hand.Union(child->worldRect());
    return hand.min.x >= screen.min.x && hand.max.x <= screen.max.x;
}

void GuideHand::DrawAtLeast(int order) {
    if (SortOrder* sort = node().Get<SortOrder>()) sort->SetOrder(std::max(sort->order, order));
}

void GuideHand::HideAt(Node& target) {
    if (!m_home) m_home = node().parent();
    m_target = nullptr;
    node().SetParent(target);
    Hide();
}

void GuideHand::Rest() {
    m_target = nullptr;
    if (SortOrder* sort = node().Get<SortOrder>()) sort->Remove();
    if (Present(m_home)) node().SetParent(*m_home);
    Hide();
}

void Anchor::Bind(Binder& bind) {
    BIND(m_id);
    BIND_OPTIONAL(m_handFromAbove, m_handOffset, m_handLean, m_handScale);
}

Node* Anchor::Find(std::string_view id) {
    return Find(Scene::root(), id);
}

Node* Anchor::Find(Node& root, std::string_view id) {
    // A widget on its way out would be lit and pointed at, and vanish from under the hand.
    if (root.doomed()) return nullptr;
    for (const auto& component : root.components()) {
        const auto* anchor = dynamic_cast<const Anchor*>(component.get());
        if (anchor && anchor->id() == id) return &root;
    }
    for (const auto& child : root.children()) {
        if (Node* found = Find(*child, id)) return found;
    }
    return nullptr;
}
