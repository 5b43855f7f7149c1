/*
 * Turns the names in a layout into templates to copy and methods to call, and carries both over
 * when a component's fields are copied. Reading resolves a text at once, and reports through Fail
 * what it cannot resolve. Copying walks the slots that Bind listed, and passes node and component
 * references through the Ref traits, which ask for their Twin.
 */
#include "engine/scene/binder.h"

#include "engine/scene/cloner.h"
#include "engine/scene/component.h"
#include "engine/scene/layouts.h"

// A derived class binds after its base, so its action wins.
Binder::Invoker Binder::FindAction(std::string_view name) const {
    for (auto action = m_actions.rbegin(); action != m_actions.rend(); ++action) {
        if (action->first == name) return action->second;
    }
    return nullptr;
}

// Fields are paired by position, so both binders must come from the same Bind, listing the same
// fields in the same order.
void Binder::CopyTo(const Binder& other) const {
    for (size_t i = 0; i < m_fields.size(); ++i) {
        m_fields[i].operations->copy(m_fields[i].address, other.m_fields.at(i).address);
    }
}

const Node& Template::prototype() const {
    return m_layout.empty() ? *m_node : Layouts::Prototype(m_layout);
}

Node& Template::Instantiate(Node& parent) const {
    return Cloner::Instantiate(prototype(), parent, {.activate = m_layout.empty()});
}

Node& Template::Instantiate(Node& parent, Vec2 worldPosition) const {
    return Cloner::Instantiate(prototype(), parent, {.activate = m_layout.empty(), .position = worldPosition});
}

void FieldTraits<Template>::Read(const FieldSource& in, Template& value) {
    // A layout wins over a node of the same name, and an empty text makes an empty template.
    if (in.text().empty() || Layouts::Exists(in.text())) {
        value = std::string(in.text());
    } else if (Node* node = in.FindNode(in.text())) {
        value = *node;
    } else {
        // Left empty, the template's first copy would be made from a null handle and stop the game far from here.
        in.Fail("names neither a layout nor a node");
    }
}

bool FieldTraits<Template>::Guess(Node& node, std::string_view name, Template& value) {
    // Without a match the value stays as it was, so a template that already names a layout still
    // counts as found.
    if (Node* match = node.FindDescendant(name)) value = *match;
    return static_cast<bool>(value);
}

void FieldTraits<Template>::Copy(const Template& from, Template& to) {
    to.m_layout = from.m_layout;
    FieldTraits<Ref<Node>>::Copy(from.m_node, to.m_node);
}

void Actions::Invoke(const std::any& argument) const {
    for (const Call& call : m_calls) {
        // An argument written in the layout wins over the caller's: "Select(2)" invoked with 7
        // still gets 2.
        if (call.target) call.invoke(*call.target, call.argument.has_value() ? call.argument : argument);
    }
}

void FieldTraits<Actions>::Read(const FieldSource& in, Actions& value) {
    value.m_calls.clear();
    for (std::string_view text : SplitWords(in.text(), ";")) {
        Actions::Call call{};
        // In "menu:Select(2)" the bracket is at 11 of 14 characters, so one character, "2", is
        // kept as text for Invoke to parse, and "menu:Select" remains.
        if (const size_t open = text.find('('); open != std::string_view::npos && text.ends_with(')')) {
            call.argument = std::string(text.substr(open + 1, text.size() - open - 2));
            text = text.substr(0, open);
        }

        const size_t colon = text.find(':');
        const bool hasPath = colon != std::string_view::npos;
        Node* node = hasPath ? in.FindNode(text.substr(0, colon)) : &in.node();
        // With a path only that node is searched; without one the search climbs through the
        // parents. Both loops stop at the first match, which leaves the target on the component
        // that has the action.
        for (; node && !call.invoke; node = hasPath ? nullptr : node->parent()) {
            for (size_t i = 0; i < node->components().size() && !call.invoke; ++i) {
                call.target = node->components()[i].get();
                call.invoke = Binder::Of(*call.target).FindAction(hasPath ? text.substr(colon + 1) : text);
            }
        }
        // Kept without an action, the call would make the tap do nothing, or call through a null pointer and crash the
        // game.
        if (!call.invoke) in.Fail("names an action that no component there has");
        value.m_calls.push_back(std::move(call));
    }
}

void FieldTraits<Actions>::Copy(const Actions& from, Actions& to) {
    to = from;
    // The assignment left each target on the source's component; the invoker and argument can be
    // shared as they are.
    for (Actions::Call& call : to.m_calls) FieldTraits<Ref<Component>>::Copy(call.target, call.target);
}
