#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/object.h"

class Component;

// One object of the scene, in the world or in the interface alike: a rectangle in its parent's rectangle, with
// components and children. y points up. A node of no size is simply a point that others hang on.
class Node final : public Object {
public:
    Node& CreateChild(std::string name, bool active = true);

    // Copies the node with all that its components bind; references into the tree lead into the copy.
    Node& Clone(Node& parent) const;

    // Takes effect when the frame ends; from now on the node is doomed, and layouts pass it over.
    void Destroy();
    void DestroyAfter(float seconds);
    void DestroyNow();
    void DestroyChildren();
    bool doomed() const { return m_doomed; }

    // Moves the node to the top of the tree, where a scene load leaves it alone.
    void KeepAcrossScenes();
    bool keptAcrossScenes() const { return m_kept; }

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    std::string path() const;

    // The layout file of which this node is the root, or empty.
    std::string_view layoutName() const { return m_layoutName; }

    // Activity. A node is active in the scene when it and all its ancestors are active.
    bool active() const { return m_active; }
    bool activeInScene() const { return m_activeInScene; }
    void SetActive(bool active);
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }

    // The tree. Copy children() before a loop that moves any of them or destroys any at once.
    Node* parent() const { return m_parent; }
    const std::vector<std::shared_ptr<Node>>& children() const { return m_children; }
    int childCount() const { return static_cast<int>(m_children.size()); }
    Node& child(int index) const { return *m_children.at(index); }
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }
    void SetParent(Node& parent, bool keepWorldPlace = false);
    bool IsInside(const Node& ancestor) const;

    // "a/b" from child to child, with "." and ".."; null when there is none.
    Node* Find(std::string_view path);
    // The shallowest descendant of that name.
    Node* FindDescendant(std::string_view name) const;

    // Visits this node and its descendants in tree order.
    template <typename Visitor>
    void Visit(Visitor&& visit) {
        visit(*this);
        for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->Visit(visit);
    }

    // Components. Look-ups also see inactive nodes, and give null when there is none.
    const std::vector<std::shared_ptr<Component>>& components() const { return m_components; }
    template <typename T, typename... Args>
    T& Add(Args&&... args);
    template <typename T>
    T* Get() const {
        for (const auto& component : m_components) {
            if (T* match = dynamic_cast<T*>(component.get())) return match;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetAll() const {
        std::vector<T*> matches;
        Collect(matches, false);
        return matches;
    }
    // These three include the node itself.
    template <typename T>
    T* GetInParents() const {
        T* match = Get<T>();
        return match || !m_parent ? match : m_parent->GetInParents<T>();
    }
    template <typename T>
    T* GetInChildren() const {
        T* match = Get<T>();
        for (size_t i = 0; !match && i < m_children.size(); ++i) match = m_children[i]->GetInChildren<T>();
        return match;
    }
    template <typename T>
    std::vector<T*> GetAllInChildren() const {
        std::vector<T*> matches;
        Collect(matches, true);
        return matches;
    }

    // The roles of all its components together; see Component::AddRole.
    uint32_t roles() const { return m_roles; }

    // Calls the bound action of that name on every component here, if the node is active in the scene.
    // Tells whether there was one.
    bool SendMessage(std::string_view action, const std::any& argument = {});

    // The rectangle. Anchors and pivot run from 0 (left, bottom) to 1; the size is the span between the anchors
    // plus sizeDelta, and the pivot lies at anchoredPosition from the anchors.
    Vec2 anchorMin() const { return m_anchorMin; }
    Vec2 anchorMax() const { return m_anchorMax; }
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 pivot() const { return m_pivot; }
    void SetPivot(Vec2 pivot);
    Vec2 anchoredPosition() const { return m_anchoredPosition; }
    void SetAnchoredPosition(Vec2 position);
    Vec2 sizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(Vec2 sizeDelta);
    Vec2 size() const { return m_size; }
    void SetSize(Vec2 size) { SetSizeDelta(size - anchorSpan()); }
    Vec2 offsetMin() const { return m_anchoredPosition - m_sizeDelta * m_pivot; }
    Vec2 offsetMax() const { return offsetMin() + m_sizeDelta; }
    void SetOffsets(Vec2 min, Vec2 max);
    Rect rect() const { return {-m_pivot * m_size, (1.0f - m_pivot) * m_size}; }
    Rect worldRect() const { return transform().Apply(rect()); }

    // The pivot's place: from the parent's pivot, and in the world (on the screen for interface nodes).
    Vec2 localPosition() const { return anchorPoint() + m_anchoredPosition; }
    void SetLocalPosition(Vec2 position) { SetAnchoredPosition(position - anchorPoint()); }
    Vec2 position() const { return transform().origin; }
    void SetPosition(Vec2 position);
    void Translate(Vec2 worldOffset) { SetPosition(position() + worldOffset); }

    // Both relative to the parent; degrees, anticlockwise.
    Vec2 scale() const { return m_scale; }
    void SetScale(Vec2 scale);
    void SetScale(float scale) { SetScale({scale, scale}); }
    float rotation() const { return m_rotation; }
    void SetRotation(float degrees);

    // A passing shift and scale on top of the node's own, such as that of a pressed button. Layouts and tweens do
    // not see it, and clones do not take it along.
    void SetNudge(Vec2 offset, float scale = 1);

    // From this node's own space to the world.
    const Affine& transform() const;

    // Counts the changes that may change what the pointer would hit where: a node that could catch it (one with a
    // component of Component::ROLE_SHAPES_HITS) moved, resized, reparented, doomed, shown or hidden, or such a
    // component switched on or off; a component of Component::ROLE_ORDERS_HITS switched on, off or changed on a node
    // in the scene; a node in the scene with either among its own reordered. While the count stands and the camera
    // stays, a hit test gives what it gave.
    static uint64_t hitShapeChanges() { return s_hitShapeChanges; }
    static void CountHitShapeChange() { ++s_hitShapeChanges; }

private:
    friend class Cloner;
    friend class Component;
    friend class LayoutBuilder;
    friend class Scene;

    void Adopt(std::shared_ptr<Node> child);
    std::shared_ptr<Node> Detach();
    void Attach(std::shared_ptr<Component> component);
    void RefreshRoles();
    void RefreshActivity();
    void SpreadActivity(std::vector<Component*>& affected);
    void Dismantle();
    void Notify(void (Component::*change)());

    Vec2 anchorSpan() const { return m_parent ? (m_anchorMax - m_anchorMin) * m_parent->m_size : Vec2{}; }
    Vec2 anchorPoint() const;
    void RefreshRect(bool pivotMoved = false);
    void InvalidateTransform();
    bool HoldsHitShapes() const;

    template <typename T>
    void Collect(std::vector<T*>& matches, bool deep) const {
        for (const auto& component : m_components) {
            if (T* match = dynamic_cast<T*>(component.get())) matches.push_back(match);
        }
        for (size_t i = 0; deep && i < m_children.size(); ++i) m_children[i]->Collect(matches, true);
    }

    std::string m_name;
    std::string m_tag;
    std::string_view m_layoutName;
    Node* m_parent = nullptr;
    std::vector<std::shared_ptr<Node>> m_children;
    std::vector<std::shared_ptr<Component>> m_components;

    Vec2 m_anchorMin{0.5f};
    Vec2 m_anchorMax{0.5f};
    Vec2 m_pivot{0.5f};
    Vec2 m_anchoredPosition{};
    Vec2 m_sizeDelta{};
    Vec2 m_size{};
    Vec2 m_scale{1};
    float m_rotation = 0;
    Vec2 m_nudge{};
    float m_nudgeScale = 1;
    mutable Affine m_transform;
    mutable bool m_transformStale = true;

    static inline uint64_t s_hitShapeChanges = 0;

    uint32_t m_roles = 0;
    bool m_active = true;
    bool m_activeInScene = false;
    bool m_doomed = false;
    bool m_dying = false;
    bool m_kept = false;
};

// Lets a function take a node in whatever form the caller has it: the node or one of its components, by
// reference, pointer or handle. It may be null.
class NodeArg {
public:
    NodeArg(Node& node) : m_node(&node) {}
    NodeArg(Node* node) : m_node(node) {}
    NodeArg(const Component* component);
    NodeArg(const Component& component) : NodeArg(&component) {}
    template <typename T>
    NodeArg(const Ref<T>& ref) : NodeArg(ref.get()) {}

    Node* get() const { return m_node; }

private:
    Node* m_node;
};
