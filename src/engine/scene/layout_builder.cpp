/*
 * Builds a detached node tree from a layout's elements and fills the bound fields of its
 * components. BuildNode goes down the elements, takes from each the attributes that describe the
 * node itself, and has AddComponents note which components share the rest. Once the tree stands,
 * Build goes through these notes, and ReadFields offers the leftover attributes and field
 * children, each wrapped in a Source, to the slots of that name. The notes point into the
 * elements, so these must stay in place until then. Input that cannot be read or matched throws
 * with its place in the layout.
 */
#include "engine/scene/layout_builder.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/assets/data_check.h"
#include "engine/scene/component.h"

namespace {

using Place = LayoutElement::Place;

struct Anchoring {
    std::string_view name;
    Vec2 min;
    Vec2 max;
};

// Here y grows upwards, so the top edge is 1. The first entry is also the default anchor in
// ReadRectangle, so "center" must stay first.
const Anchoring ANCHORINGS[] = {
    {"center", {0.5f, 0.5f}, {0.5f, 0.5f}}, {"top", {0.5f, 1}, {0.5f, 1}},
    {"bottom", {0.5f, 0}, {0.5f, 0}},       {"left", {0, 0.5f}, {0, 0.5f}},
    {"right", {1, 0.5f}, {1, 0.5f}},        {"top-left", {0, 1}, {0, 1}},
    {"top-right", {1, 1}, {1, 1}},          {"bottom-left", {0, 0}, {0, 0}},
    {"bottom-right", {1, 0}, {1, 0}},       {"fill", {0, 0}, {1, 1}},
    {"fill-x", {0, 0.5f}, {1, 0.5f}},       {"fill-y", {0.5f, 0}, {0.5f, 1}},
    {"fill-top", {0, 1}, {1, 1}},           {"fill-bottom", {0, 0}, {1, 0}},
    {"fill-left", {0, 0}, {0, 1}},          {"fill-right", {1, 0}, {1, 1}},
};

// A name, one point, or the lower left and upper right corners.
bool ParseText(std::string_view text, Anchoring& value) {
    if (const auto named = std::ranges::find(ANCHORINGS, text, &Anchoring::name); named != std::end(ANCHORINGS)) {
        value = *named;
        return true;
    }
    const auto words = SplitWords(text);
    // With two words, count - 2 is 0 and the same point fills both corners: "0.5 1" gives min and
    // max (0.5, 1). With four words, the last two give max.
    const size_t count = words.size();
    return (count == 2 || count == 4) && ::ParseText(words[0], value.min.x) && ::ParseText(words[1], value.min.y) &&
           ::ParseText(words[count - 2], value.max.x) && ::ParseText(words[count - 1], value.max.y);
}

struct Inset {
    std::array<float, 4> sides{};
};

// "all", "x y" or "left top right bottom".
bool ParseText(std::string_view text, Inset& value) {
    const auto words = SplitWords(text);
    bool valid = words.size() == 1 || words.size() == 2 || words.size() == 4;
    // The index wraps, so "10 20" gives left 10, top 20, right 10, bottom 20. Three words would
    // wrap unevenly and are refused above, as is an empty text, which would make this a remainder
    // by zero.
    for (size_t i = 0; valid && i < 4; ++i) valid = ::ParseText(words[i % words.size()], value.sides[i]);
    return valid;
}

using ::ParseText;

template <typename T>
T TakeValue(LayoutElement& element, std::string_view name, T value) {
    if (const LayoutElement::Attribute* attribute = element.Find(name)) {
        // A value that does not read would leave the node at its default, placed or shown otherwise than written.
        if (!ParseText(attribute->value, value)) {
            attribute->place.Fail(fmt::format("{}=\"{}\" cannot be read", name, attribute->value));
        }
        // An attribute left in place would reach ReadFields and fail there as an unknown field.
        // Taking it comes last, because it erases what the pointer above refers to.
        element.Take(name);
    }
    return value;
}

void ReadRectangle(LayoutElement& element, Node& node) {
    const Anchoring anchor = TakeValue(element, "anchor", ANCHORINGS[0]);
    node.SetAnchors(anchor.min, anchor.max);
    // The pivot defaults to the middle of the anchors: (0, 1) for "top-left", (0.5, 0.5) for
    // "fill". A written pivot may use the anchor names too, but only its min corner counts. It
    // must be set before the loop below reads it back.
    node.SetPivot(TakeValue(element, "pivot", Anchoring{"", (anchor.min + anchor.max) * 0.5f, {}}).min);

    Vec2 size = TakeValue(element, "size", Vec2{});
    // Width and height win over size: "100 50" with width "80" gives 80 by 50.
    size = {TakeValue(element, "width", size.x), TakeValue(element, "height", size.y)};
    const auto [left, top, right, bottom] = TakeValue(element, "inset", Inset{}).sides;
    const Vec2 lower{left, bottom};
    const Vec2 upper{right, top};

    // Along a stretched axis the insets give size and place; along a fixed one they push away from the edge.
    Vec2 position = TakeValue(element, "pos", Vec2{});
    // With left 10 and right 30 on a stretched axis and pivot 0.5, the size becomes -40, whatever
    // width was given, and the position moves by 10 - 40 * 0.5 = -10. On an axis fixed to the
    // right edge with pivot 1, the same insets move it by 10 - 40 = -30, and the size stays.
    for (int axis = 0; axis < 2; ++axis) {
        if (anchor.min[axis] != anchor.max[axis]) size[axis] = -lower[axis] - upper[axis];
        position[axis] += lower[axis] - (lower[axis] + upper[axis]) * node.pivot()[axis];
    }
    node.SetSizeDelta(size);
    node.SetAnchoredPosition(position);
    node.SetScale(TakeValue(element, "scale", Vec2{1}));
    node.SetRotation(TakeValue(element, "rotation", 0.0f));
}

void ReadFields(const LayoutElement& element, Node& node, const std::vector<Binder::Slot>& slots,
                std::string_view ignored = {});

// Presents one written value to the code that reads a field. It holds only views, references and
// pointers into the layout and the tree, so it must not outlive them.
class Source : public FieldSource {
public:
    Source(Node& node, std::string_view field, std::string_view text, Place place,
           const LayoutElement* element = nullptr)
        : m_node(node), m_field(field), m_text(text), m_place(place), m_element(element) {}

    std::string_view text() const override { return m_text; }
    Node& node() const override { return m_node; }

    Node* FindNode(std::string_view path) const override {
        if (m_listed) return m_listed;
        const std::string_view first = path.substr(0, path.find('/'));
        if (first == "." || first == "..") return m_node.Find(path);
        // Searches outwards, so the nearest match wins. For "panel/title", each scope looks for
        // "panel" below itself, then at itself, and follows "/title" from there; if that fails,
        // the search goes on from the parent.
        for (Node* scope = &m_node; scope; scope = scope->parent()) {
            Node* start = scope->FindDescendant(first);
            if (!start && scope->name() == first) start = scope;
            if (Node* found = start ? start->Find(path.substr(first.size())) : nullptr) return found;
        }
        return nullptr;
    }

    void ForEachItem(const std::function<void(const FieldSource&)>& read) const override {
        // Child elements come first, then the words of the text; a source without an element has
        // only the words.
        for (size_t i = 0; m_element && i < m_element->children.size(); ++i) {
            const LayoutElement& item = m_element->children[i];
            read(Source(m_node, m_field, item.Value("value"), item.place, &item));
        }
        // One comma anywhere makes commas the only separators, so that an item such as "1 2" in "1
        // 2,3 4" keeps its space.
        const bool hasCommas = m_text.find(',') != std::string_view::npos;
        for (std::string_view word : SplitWords(m_text, hasCommas ? "," : " \t\r\n")) {
            Source item(m_node, m_field, word, m_place);
            if (!word.ends_with("/*")) {
                read(item);
                continue;
            }
            const Node* list = FindNode(word.substr(0, word.size() - 2));
            if (!list) Fail("names no node");
            for (const auto& child : list->children()) {
                item.m_listed = child.get();
                read(item);
            }
        }
    }

    void ReadRecord(Binder& record) const override {
        if (!m_element) Fail("must be written as a <field> element");
        // In a field element, "name" says which field the record is, so it is not looked up inside
        // the record. Under any other tag, "name" is an ordinary field.
        ReadFields(*m_element, m_node, record.fields(), m_element->tag == "field" ? "name" : "");
    }

    void Refer(AssetKind kind, std::string_view name) const override {
        // A layout's name of a picture, sound or template that nothing answers would leave that part blank or silent.
        if (DataCheck::running()) DataCheck::Refer(kind, name, m_place.text());
    }

    [[noreturn]] void Fail(std::string_view problem) const override {
        m_place.Fail(fmt::format("{}=\"{}\" {}", m_field, m_text, problem));
    }

private:
    Node& m_node;
    std::string_view m_field;
    std::string_view m_text;
    Place m_place;
    const LayoutElement* m_element;
    Node* m_listed = nullptr;
};

void ReadFields(const LayoutElement& element, Node& node, const std::vector<Binder::Slot>& slots,
                std::string_view ignored) {
    std::vector<std::string> shortNames;
    for (const Binder::Slot& slot : slots) shortNames.push_back(KebabCase(slot.name));
    std::vector<bool> given(slots.size());

    const auto assign = [&](std::string_view name, const Source& source) {
        bool known = false;
        // The search does not stop at the first match: components that share an element and have a
        // field of the same name all receive the value.
        for (size_t i = 0; i < slots.size(); ++i) {
            if (name != slots[i].name && name != shortNames[i]) continue;
            slots[i].operations->read(source, slots[i].address);
            given[i] = known = true;
        }
        // Passed over, a misspelt field would leave what it sets undone, and the screen not as its layout says.
        if (!known) source.Fail("is no field of any component here");
    };
    for (const auto& [name, value, place] : element.attributes) {
        if (name != ignored) assign(name, Source(node, name, value, place));
    }
    // Field children are read after the attributes. They can also reach a field whose name the
    // node takes for itself as an attribute, such as "size".
    for (const LayoutElement& child : element.children) {
        if (child.tag != "field") continue;
        assign(child.Value("name"), Source(node, child.Value("name"), child.Value("value"), child.place, &child));
    }

    for (size_t i = 0; i < slots.size(); ++i) {
        // The order matters: a guess is tried only for a field that was not written, but also for
        // an optional one, which may stay unset if the guess finds nothing.
        if (given[i] || slots[i].operations->guess(node, shortNames[i], slots[i].address) || slots[i].optional)
            continue;
        // Left unset, the field would stop the game at its first use, far from the layout line at fault.
        element.place.Fail(fmt::format("{} of \"{}\" is not given, and no fitting node is named \"{}\"", slots[i].name,
                                       node.name(), shortNames[i]));
    }
}

}  // namespace

std::shared_ptr<Node> LayoutBuilder::Build(LayoutElement& root) {
    LayoutBuilder builder;
    // Fields wait until all nodes exist, so that one may name a node that stands further down in
    // the layout.
    std::shared_ptr<Node> tree = builder.BuildNode(root, nullptr);
    for (const Pending& pending : builder.m_pending) {
        std::vector<Binder::Slot> slots;
        for (Component* component : pending.components) {
            const Binder binder = Binder::Of(*component);
            slots.insert(slots.end(), binder.fields().begin(), binder.fields().end());
        }
        ReadFields(*pending.element, *pending.node, slots);
    }
    return tree;
}

std::shared_ptr<Node> LayoutBuilder::BuildNode(LayoutElement& element, Node* parent) {
    // Built here, a <set> would become an empty node of that name, and what it sets on its include be lost.
    if (element.tag == "set") element.place.Fail("<set> belongs directly in an include");
    auto node = std::make_shared<Node>();
    // Without a name attribute, the node is called after its tag.
    node->m_name = TakeValue(element, "name", element.tag);
    node->m_tag = element.Take("tag");
    node->m_active = TakeValue(element, "active", true);
    node->m_layoutName = element.layoutName;
    ReadRectangle(element, *node);
    if (parent) parent->Adopt(node);

    AddComponents(*node, element, "component");
    // Component children attach to this same node, each with its own attributes. Field children
    // are left for ReadFields.
    for (LayoutElement& child : element.children) {
        if (child.tag == "component") AddComponents(*node, child, "type");
        if (child.isNode()) BuildNode(child, node.get());
    }
    return node;
}

void LayoutBuilder::AddComponents(Node& node, LayoutElement& element, std::string_view attribute) {
    Pending pending{&node, {}, &element};
    const std::string names = element.Take(attribute);
    // One "enabled" holds for all components named in this element.
    const bool enabled = TakeValue(element, "enabled", true);
    for (std::string_view name : SplitWords(names, " ,")) {
        const ComponentType* type = ComponentType::Find(name);
        // Built on, the missing type would be read through nothing and crash the game.
        if (!type || !type->construct) element.place.Fail(fmt::format("there is no component \"{}\"", name));
        const std::shared_ptr<Component> component = type->construct();
        component->m_enabled = enabled;
        node.Attach(component);
        pending.components.push_back(component.get());
    }
    // Noted even when no component is named: with no slots to match, ReadFields then fails on any
    // attribute left over, so a misspelt one on a plain node is reported too.
    m_pending.push_back(std::move(pending));
}
