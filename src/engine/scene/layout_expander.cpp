#include "engine/scene/layout_expander.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "engine/assets/data_files.h"
#include "engine/base/strings.h"
#include "engine/scene/component.h"

namespace {

using Attribute = LayoutElement::Attribute;

constexpr int DEEPEST_INCLUDE = 24;

std::string FileOf(std::string_view name) {
    return fmt::format("layouts/{}.xml", name);
}

// Replaces "$name" and "${name}". A value that came in whole keeps the place where it was written.
void SubstituteValue(Attribute& attribute, const LayoutElement& parameters) {
    std::string& value = attribute.value;
    for (size_t at = value.find('$'); at != std::string::npos; at = value.find('$', at)) {
        const size_t braces = value[at + 1] == '{' ? 1 : 0;
        const size_t first = at + 1 + braces;
        size_t end = first;
        while (std::isalnum(static_cast<unsigned char>(value[end])) || value[end] == '-') ++end;

        const Attribute* parameter = parameters.Find(std::string_view(value).substr(first, end - first));
        // Substituted on, a parameter that is not declared would be read through nothing and crash the game.
        if (!parameter) attribute.place.Fail(fmt::format("\"{}\" names no parameter", value));
        if (at == 0 && end + braces == value.size()) attribute.place = parameter->place;
        value.replace(at, end + braces - at, parameter->value);
        at += parameter->value.size();
    }
}

bool Holds(std::string_view condition) {
    return !condition.empty() && condition != "false";
}

// Tells whether the element stays. An attribute that was only an empty parameter counts as not given.
bool Substitute(LayoutElement& element, const LayoutElement& parameters) {
    const bool conditional = element.Find("if");
    std::erase_if(element.attributes, [&](Attribute& attribute) {
        const bool wasEmpty = attribute.value.empty();
        SubstituteValue(attribute, parameters);
        return !wasEmpty && attribute.value.empty();
    });
    if ((conditional && !Holds(element.Take("if"))) || Holds(element.Take("unless"))) return false;
    std::erase_if(element.children, [&](LayoutElement& child) { return !Substitute(child, parameters); });
    return true;
}

// Later attributes win, except that components add up.
void Overlay(LayoutElement& element, const std::vector<Attribute>& attributes) {
    for (Attribute attribute : attributes) {
        if (attribute.name == "component") attribute.value.insert(0, element.Take("component") + " ");
        element.Set(attribute);
    }
}

// Follows a path whose first step may be any descendant, the shallowest first.
LayoutElement* FindElement(LayoutElement& root, std::string_view path) {
    LayoutElement* found = &root;
    for (std::string_view step : SplitWords(path, "/")) {
        std::vector<LayoutElement*> queue{std::exchange(found, nullptr)};
        for (size_t i = 0; i < queue.size() && !found; ++i) {
            for (LayoutElement& child : queue[i]->children) {
                if (!found && child.isNode() && child.Value("name") == step) found = &child;
                queue.push_back(&child);
            }
        }
        if (!found) break;
    }
    return found;
}

// Puts the content in place of the first <slot/>, and tells whether there was one.
bool FillSlot(LayoutElement& element, std::vector<LayoutElement>& content) {
    auto& children = element.children;
    const auto slot = std::ranges::find(children, "slot", &LayoutElement::tag);
    if (slot == children.end()) {
        return std::ranges::any_of(children, [&](LayoutElement& child) { return FillSlot(child, content); });
    }
    children.insert(children.erase(slot), std::make_move_iterator(content.begin()),
                    std::make_move_iterator(content.end()));
    return true;
}

}  // namespace

bool LayoutExpander::Exists(std::string_view name) const {
    return m_sources.contains(name) || DataFiles::Exists(FileOf(name));
}

// Places point into the map's keys, which therefore are never removed once they have parsed.
void LayoutExpander::Define(std::string_view name, std::string_view xml) {
    const auto [entry, added] = m_sources.try_emplace(std::string(name));
    try {
        entry->second = LayoutElement::Parse(xml, entry->first);
        entry->second.layoutName = entry->first;
    } catch (const DataError&) {
        if (added) m_sources.erase(entry);
        throw;
    }
}

const LayoutElement& LayoutExpander::Source(std::string_view name) {
    if (!m_sources.contains(name)) Define(name, DataFiles::Read(FileOf(name)));
    return m_sources.find(name)->second;
}

LayoutElement LayoutExpander::Expand(std::string_view name) {
    LoadStyles();
    LayoutElement use;
    use.place = Source(name).place;
    LayoutElement root = Include(name, use, 0);
    if (!root.Find("name")) root.Set({"name", std::string(name.substr(name.rfind('/') + 1)), root.place});
    return root;
}

LayoutElement LayoutExpander::ExpandElement(LayoutElement element, int depth) {
    ApplyStyles(element);
    if (element.tag == "include") {
        const std::string name = element.Take("layout");
        return Include(name, std::move(element), depth + 1);
    }

    if (const std::string_view components = ComponentType::FindTag(element.tag); !components.empty()) {
        element.Set({"component", fmt::format("{} {}", components, element.Value("component")), element.place});
    } else if (element.isNode() && element.tag != "node" && element.tag != "slot" && element.tag != "set") {
        const std::string name = "ui/" + element.tag;
        return Include(name, std::move(element), depth + 1);
    }
    ExpandChildren(element, depth);
    return element;
}

void LayoutExpander::ExpandChildren(LayoutElement& element, int depth) {
    if (!element.isNode()) return;
    for (LayoutElement& child : element.children) child = ExpandElement(std::move(child), depth);
}

LayoutElement LayoutExpander::Include(std::string_view name, LayoutElement use, int depth) {
    // Reading the file would refuse a missing one as well, but only this names the layout line that asked for it.
    if (!Exists(name)) use.place.Fail(fmt::format("there is no layout or tag \"{}\"", name));
    // An include that reaches itself would expand for ever, until the stack overflowed and the game crashed.
    if (depth > DEEPEST_INCLUDE) use.place.Fail(fmt::format("\"{}\" includes itself", name));
    LayoutElement piece = Source(name);
    const std::string_view layoutName = piece.layoutName;
    piece.Take("piece");

    // params="title; size=820 460" declares parameters and their defaults.
    LayoutElement parameters;
    const std::string declarations = piece.Take("params");
    for (std::string_view declaration : SplitWords(declarations, ";")) {
        const size_t equals = std::min(declaration.find('='), declaration.size());
        const std::string parameter(Trim(declaration.substr(0, equals)));
        const std::string fallback(Trim(declaration.substr(std::min(equals + 1, declaration.size()))));
        parameters.Set(use.Find(parameter) ? *use.Find(parameter) : Attribute{parameter, fallback, piece.place});
        use.Take(parameter);
    }
    Substitute(piece, parameters);
    piece = ExpandElement(std::move(piece), depth);
    piece.layoutName = layoutName;
    piece.place = use.place;
    Overlay(piece, use.attributes);

    ExpandChildren(use, depth);
    std::vector<LayoutElement> content;
    for (LayoutElement& child : use.children) {
        if (child.tag == "set") {
            const std::string path = child.Take("path");
            LayoutElement* target = FindElement(piece, path);
            // Set on, a node the include lacks would be read through nothing and crash the game.
            if (!target) child.place.Fail(fmt::format("\"{}\" has no node \"{}\"", name, path));
            Overlay(*target, child.attributes);
            std::ranges::move(child.children, std::back_inserter(target->children));
        } else {
            (child.isNode() ? content : piece.children).push_back(std::move(child));
        }
    }
    if (!FillSlot(piece, content)) std::ranges::move(content, std::back_inserter(piece.children));
    return piece;
}

void LayoutExpander::ApplyStyles(LayoutElement& element) {
    const std::string names = element.Take("style");
    if (names.empty()) return;
    const std::vector<Attribute> own = std::exchange(element.attributes, {});
    for (std::string_view name : SplitWords(names)) {
        const auto entry = m_styles.find(name);
        // Taken out of the styles, a name that is none would be read past their end and crash the game.
        if (entry == m_styles.end()) element.place.Fail(fmt::format("there is no style \"{}\"", name));

        // A style may build on others; one that builds on itself is not found the second time round.
        auto inUse = m_styles.extract(entry);
        LayoutElement style = inUse.mapped();
        try {
            ApplyStyles(style);
        } catch (const DataError&) {
            m_styles.insert(std::move(inUse));
            throw;
        }
        m_styles.insert(std::move(inUse));
        for (Attribute& attribute : style.attributes) attribute.place = element.place;
        Overlay(element, style.attributes);
    }
    Overlay(element, own);
}

void LayoutExpander::LoadStyles() {
    if (m_stylesLoaded) return;
    m_styles.clear();
    for (const std::string& sheet : DataFiles::List("layouts/styles", ".xml")) {
        for (LayoutElement style : Source("styles/" + sheet).children) {
            const std::string name = style.Take("name");
            // A second style of one name would be dropped without a word, and its users given the first one's look.
            if (!m_styles.emplace(name, style).second)
                style.place.Fail(fmt::format("style \"{}\" exists already", name));
        }
    }
    m_stylesLoaded = true;
}
