/*
 * Duplicates a node tree and hangs the copy under a given parent. CopyObjects makes the nodes and
 * components and leaves in each source object a pointer to its twin, CopyFields then fills the
 * twins' bound fields, and ForgetTwins clears the pointers. The copy's activity is refreshed last,
 * when its fields, parent and position are set.
 */
#include "engine/scene/cloner.h"

#include "engine/scene/component.h"

Node& Cloner::Instantiate(const Node& source, Node& parent, const CloneOptions& options) {
    // Only the twin marks of the source are written, and they are gone again before anything else runs.
    Node& original = const_cast<Node&>(source);
    const std::shared_ptr<Node> copy = CopyObjects(original);
    original.Visit(CopyFields);
    original.Visit(ForgetTwins);

    // The option can only switch the copy on: without it, an inactive source gives an inactive
    // copy.
    copy->m_active |= options.activate;
    parent.Adopt(copy);
    if (options.position) copy->SetPosition(*options.position);
    copy->RefreshActivity();
    return *copy;
}

std::shared_ptr<Node> Cloner::CopyObjects(Node& source) {
    auto copy = std::make_shared<Node>();
    source.m_twin = copy.get();
    copy->m_name = source.m_name;
    copy->m_tag = source.m_tag;
    copy->m_layoutName = source.m_layoutName;
    copy->m_active = source.m_active;
    copy->m_anchorMin = source.m_anchorMin;
    copy->m_anchorMax = source.m_anchorMax;
    copy->m_pivot = source.m_pivot;
    copy->m_anchoredPosition = source.m_anchoredPosition;
    copy->m_sizeDelta = source.m_sizeDelta;
    copy->m_size = source.m_size;
    copy->m_scale = source.m_scale;
    copy->m_rotation = source.m_rotation;

    for (const auto& component : source.m_components) {
        // A class that cannot be constructed without arguments is left out of the copy; its twin
        // stays null, and CopyFields passes it over.
        if (!component->m_type->construct) continue;
        const std::shared_ptr<Component> twin = component->m_type->construct();
        twin->m_enabled = component->m_enabled;
        component->m_twin = twin.get();
        copy->Attach(twin);
    }
    for (const auto& child : source.m_children) {
        // A doomed child is left out with its whole subtree.
        if (child->m_doomed) continue;
        copy->m_children.push_back(CopyObjects(*child));
        copy->m_children.back()->m_parent = copy.get();
    }
    return copy;
}

void Cloner::CopyFields(Node& source) {
    for (const auto& component : source.m_components) {
        if (component->m_twin) Binder::Of(*component).CopyTo(Binder::Of(static_cast<Component&>(*component->m_twin)));
    }
}

void Cloner::ForgetTwins(Node& source) {
    source.m_twin = nullptr;
    for (const auto& component : source.m_components) component->m_twin = nullptr;
}
