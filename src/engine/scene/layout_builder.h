#pragma once

#include <memory>
#include <vector>

#include "engine/scene/layout_element.h"
#include "engine/scene/node.h"

// Turns an expanded layout into nodes: first the whole tree, then the fields, which may name any node in it.
class LayoutBuilder {
public:
    static std::shared_ptr<Node> Build(LayoutElement& root);

private:
    // The components that share one element's attributes.
    struct Pending {
        Node* node;
        std::vector<Component*> components;
        const LayoutElement* element;
    };

    std::shared_ptr<Node> BuildNode(LayoutElement& element, Node* parent);
    void AddComponents(Node& node, LayoutElement& element, std::string_view attribute);

    std::vector<Pending> m_pending;
};
