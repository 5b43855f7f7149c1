#include "engine/scene/node.h"

#include <algorithm>

#include "engine/base/strings.h"
#include "engine/scene/cloner.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"

namespace {

Routine DestroyLater(Ref<Node> node, float seconds) {
    co_await Seconds(seconds);
    if (node) node->Destroy();
}

}  // namespace

NodeArg::NodeArg(const Component* component) : m_node(component ? &component->node() : nullptr) {}

Node& Node::CreateChild(std::string name, bool active) {
    const auto child = std::make_shared<Node>();
    child->m_name = std::move(name);
    child->m_active = active;
    Adopt(child);
    child->RefreshActivity();
    return *child;
}

Node& Node::Clone(Node& parent) const {
    return Cloner::Instantiate(*this, parent);
}

void Node::Destroy() {
    // Destroyed twice, it would be queued for the frame's end twice and its parent told of it twice.
    if (m_doomed) return;
    m_doomed = true;
    if (m_roles & Component::ROLE_SHAPES_HITS) CountHitShapeChange();
    Scene::DestroyAtFrameEnd(*this);
    if (m_parent) m_parent->Notify(&Component::OnChildrenChanged);
}

void Node::DestroyAfter(float seconds) {
    Routines::Start(DestroyLater(this, seconds));
}

void Node::DestroyChildren() {
    for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->Destroy();
}

// Everything is disabled, then told of its end, and only then taken apart, so that those two steps still find
// the whole tree.
void Node::DestroyNow() {
    // Reached again from one of its own components' ends, it would end every component a second time.
    if (m_dying) return;
    // Whatever asked to outlive its ancestors leaves the tree first.
    std::vector<Ref<Component>> leaving;
    for (size_t i = 0; i < m_children.size(); ++i) {
        m_children[i]->Visit([&leaving](Node& node) {
            if (!(node.roles() & Component::ROLE_OUTLIVES_PARENTS)) return;
            for (const auto& component : node.components()) {
                if (component->roles() & Component::ROLE_OUTLIVES_PARENTS) leaving.emplace_back(component.get());
            }
        });
    }
    for (const Ref<Component>& component : leaving) {
        if (component) component->OnAncestorDestroyed();
    }

    m_doomed = m_dying = true;
    RefreshActivity();

    for (Component* component : GetAllInChildren<Component>()) component->Finish();
    Scene::Bury(Detach());
    Dismantle();
}

void Node::Dismantle() {
    m_doomed = m_dying = true;
    MarkDestroyed();
    for (auto& component : std::exchange(m_components, {})) component->Release();
    for (auto& child : std::exchange(m_children, {})) {
        child->m_parent = nullptr;
        child->Dismantle();
        Scene::Bury(std::move(child));
    }
    m_roles = 0;
}

void Node::KeepAcrossScenes() {
    m_kept = true;
    SetParent(Scene::root(), true);
}

std::string Node::path() const {
    return m_parent && m_parent->m_parent ? m_parent->path() + "/" + m_name : m_name;
}

void Node::SetActive(bool active) {
    // Stays: the parent's layout would be rebuilt for a change that did not happen.
    if (m_active == active) return;
    m_active = active;
    if (m_parent) m_parent->Notify(&Component::OnChildrenChanged);
    RefreshActivity();
}

// All flags are set before the first component hears of it. The list is shared with nested calls, which add
// their own run behind this one.
void Node::RefreshActivity() {
    static std::vector<Component*> affected;
    const size_t first = affected.size();
    SpreadActivity(affected);
    const size_t last = affected.size();
    for (size_t i = first; i < last; ++i) affected[i]->Sync();
    affected.resize(first);
}

void Node::SpreadActivity(std::vector<Component*>& affected) {
    const bool inScene = m_active && !m_dying && m_parent && m_parent->m_activeInScene;
    // Below a node whose state holds nothing changes either; the walk stops here instead of visiting every node.
    if (inScene == m_activeInScene) return;
    m_activeInScene = inScene;
    for (const auto& component : m_components) affected.push_back(component.get());
    for (const auto& child : m_children) child->SpreadActivity(affected);
}

int Node::siblingIndex() const {
    int index = 0;
    while (m_parent && m_parent->m_children[index].get() != this) ++index;
    return index;
}

void Node::SetSiblingIndex(int index) {
    // A root has no siblings; reading its parent's children would dereference nothing.
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    const auto from = siblings.begin() + siblingIndex();
    const auto to = siblings.begin() + std::clamp(index, 0, m_parent->childCount() - 1);
    // Stays: a node left in its place would still be counted as a moved hit shape and relaid by its parent.
    if (from == to) return;
    from < to ? std::rotate(from, from + 1, to + 1) : std::rotate(to, from, from + 1);
    if (m_activeInScene && HoldsHitShapes()) CountHitShapeChange();
    m_parent->Notify(&Component::OnChildrenChanged);
}

void Node::SetParent(Node& parent, bool keepWorldPlace) {
    // Adopted again it would move to the end of its siblings; one being taken apart would rejoin the tree; and a
    // parent inside it would make it its own ancestor, so that every walk of the tree would never end.
    if (m_parent == &parent || m_dying || parent.IsInside(*this)) return;
    const Affine world = transform();
    const Vec2 size = m_size;
    parent.Adopt(Detach());
    if (keepWorldPlace) {
        const Affine local = parent.transform().Inverse() * world;
        const bool mirrored = local.x.x * local.y.y < local.x.y * local.y.x;
        const float signX = m_scale.x < 0 ? -1.0f : 1.0f;
        SetScale({glm::length(local.x) * signX, glm::length(local.y) * (mirrored ? -signX : signX)});
        SetRotation(AngleOf(local.x * signX));
        SetSize(size);
        SetLocalPosition(local.origin);
    }
    RefreshActivity();
}

void Node::Adopt(std::shared_ptr<Node> child) {
    child->m_parent = this;
    m_children.push_back(child);
    child->RefreshRect();
    Notify(&Component::OnChildrenChanged);
}

std::shared_ptr<Node> Node::Detach() {
    std::shared_ptr<Node> self = Hold(*this);
    if (Node* parent = std::exchange(m_parent, nullptr)) {
        std::erase(parent->m_children, self);
        parent->Notify(&Component::OnChildrenChanged);
    }
    return self;
}

bool Node::HoldsHitShapes() const {
    if (m_roles & (Component::ROLE_SHAPES_HITS | Component::ROLE_ORDERS_HITS)) return true;
    return std::ranges::any_of(m_children, [](const auto& child) { return child->HoldsHitShapes(); });
}

bool Node::IsInside(const Node& ancestor) const {
    return this == &ancestor || (m_parent && m_parent->IsInside(ancestor));
}

Node* Node::Find(std::string_view path) {
    Node* node = this;
    for (std::string_view step : SplitWords(path, "/")) {
        if (step == "..") {
            node = node->m_parent;
        } else if (step != ".") {
            const auto match = std::ranges::find(node->m_children, step, &Node::m_name);
            node = match == node->m_children.end() ? nullptr : match->get();
        }
        // A step that found nothing leaves no node for the next step to read.
        if (!node) break;
    }
    return node;
}

Node* Node::FindDescendant(std::string_view name) const {
    std::vector<const Node*> queue{this};
    for (size_t i = 0; i < queue.size(); ++i) {
        for (const auto& child : queue[i]->m_children) {
            if (child->m_name == name) return child.get();
            queue.push_back(child.get());
        }
    }
    return nullptr;
}

void Node::Attach(std::shared_ptr<Component> component) {
    component->m_node = this;
    if (component->roles() & Component::ROLE_ORDERS_HITS && m_activeInScene) CountHitShapeChange();
    m_components.push_back(component);
    RefreshRoles();
    component->Sync();
}

void Node::RefreshRoles() {
    m_roles = 0;
    for (const auto& component : m_components) m_roles |= component->roles();
}

void Node::Notify(void (Component::*change)()) {
    for (size_t i = 0; i < m_components.size(); ++i) {
        if (m_components[i]->created()) (m_components[i].get()->*change)();
    }
}

bool Node::SendMessage(std::string_view action, const std::any& argument) {
    // An inactive node's components are asleep; a message would run the handlers of a hidden screen.
    if (!m_activeInScene) return false;
    bool received = false;
    for (Component* component : GetAll<Component>()) {
        if (!component->destroyed()) received |= component->Call(action, argument);
    }
    return received;
}

void Node::SetAnchors(Vec2 min, Vec2 max) {
    // Stays: unchanged anchors keep the size, and refreshing would only mark everything below for recomputing.
    if (min == m_anchorMin && max == m_anchorMax) return;
    m_anchorMin = min;
    m_anchorMax = max;
    RefreshRect();
}

void Node::SetPivot(Vec2 pivot) {
    // Stays: an unchanged pivot would still tell every component below that it was resized.
    if (pivot == m_pivot) return;
    m_pivot = pivot;
    RefreshRect(true);
}

void Node::SetAnchoredPosition(Vec2 position) {
    // Stays: an unchanged position would mark this node and all below it for a fresh transform and hit test.
    if (position == m_anchoredPosition) return;
    m_anchoredPosition = position;
    InvalidateTransform();
}

void Node::SetSizeDelta(Vec2 sizeDelta) {
    // Stays: an unchanged size difference gives the same size, and refreshing would only count a moved hit shape.
    if (sizeDelta == m_sizeDelta) return;
    m_sizeDelta = sizeDelta;
    RefreshRect();
}

void Node::SetOffsets(Vec2 min, Vec2 max) {
    SetAnchoredPosition(min + (max - min) * m_pivot);
    SetSizeDelta(max - min);
}

void Node::SetPosition(Vec2 position) {
    SetLocalPosition(m_parent ? m_parent->transform().Inverse().Apply(position) : position);
}

void Node::SetScale(Vec2 scale) {
    m_scale = scale;
    InvalidateTransform();
}

void Node::SetRotation(float degrees) {
    m_rotation = degrees;
    InvalidateTransform();
}

void Node::SetNudge(Vec2 offset, float scale) {
    m_nudge = offset;
    m_nudgeScale = scale;
    InvalidateTransform();
}

const Affine& Node::transform() const {
    if (m_transformStale) {
        m_transform = Affine::From(localPosition() + m_nudge, m_rotation, m_scale * m_nudgeScale);
        if (m_parent) m_transform = m_parent->transform() * m_transform;
        m_transformStale = false;
    }
    return m_transform;
}

Vec2 Node::anchorPoint() const {
    // A root has no parent rect to anchor in; reading it would dereference nothing.
    if (!m_parent) return {};
    return (m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot - m_parent->m_pivot) * m_parent->m_size;
}

void Node::RefreshRect(bool pivotMoved) {
    InvalidateTransform();
    const Vec2 size = anchorSpan() + m_sizeDelta;
    // A layout that sets its children's sizes would else be told again of the resize it made, and rebuild once more.
    if (size == m_size && !pivotMoved) return;
    m_size = size;
    for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->RefreshRect();
    Notify(&Component::OnResized);
    if (m_parent) m_parent->Notify(&Component::OnChildrenChanged);
}

// Below a stale node everything is stale already. A hit test reads every node in the scene afresh, so that whatever
// could catch the pointer and moves after it comes through here and is counted.
void Node::InvalidateTransform() {
    if (m_transformStale) return;
    m_transformStale = true;
    if (m_roles & Component::ROLE_SHAPES_HITS) CountHitShapeChange();
    for (const auto& child : m_children) child->InvalidateTransform();
}
