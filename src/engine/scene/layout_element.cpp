#include "engine/scene/layout_element.h"

#include <fmt/format.h>

#include <algorithm>
#include <pugixml.hpp>

#include "engine/assets/data_files.h"

namespace {

// Elements come in the order of the text, so lines are counted only once.
class Converter {
public:
    Converter(std::string_view xml, std::string_view file) : m_xml(xml), m_place{file, 1} {}

    LayoutElement::Place PlaceAt(ptrdiff_t offset) {
        for (; m_counted < offset && m_counted < std::ssize(m_xml); ++m_counted)
            m_place.line += m_xml[m_counted] == '\n';
        return m_place;
    }

    LayoutElement Convert(pugi::xml_node source) {
        LayoutElement element;
        element.tag = source.name();
        element.place = PlaceAt(source.offset_debug());
        // Text between tags would become a node without a name, and never be shown.
        if (source.type() != pugi::node_element) element.place.Fail("text must stand in an attribute");
        for (pugi::xml_attribute attribute : source.attributes()) {
            // Given twice, only the first would be read, and the second dropped without a word.
            if (element.Find(attribute.name()))
                element.place.Fail(fmt::format("\"{}\" is given twice", attribute.name()));
            element.attributes.push_back({attribute.name(), attribute.value(), element.place});
        }
        for (pugi::xml_node child : source.children()) element.children.push_back(Convert(child));
        return element;
    }

private:
    std::string_view m_xml;
    LayoutElement::Place m_place;
    ptrdiff_t m_counted = 0;
};

}  // namespace

std::string LayoutElement::Place::text() const {
    return fmt::format("layouts/{}.xml:{}", file, line);
}

void LayoutElement::Place::Fail(std::string_view problem) const {
    throw DataError(fmt::format("{}: {}", text(), problem));
}

LayoutElement LayoutElement::Parse(std::string_view xml, std::string_view file) {
    Converter converter(xml, file);
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size());
    // Built on, a document that does not parse would give an empty layout, and its screen come up blank.
    if (!result) converter.PlaceAt(result.offset).Fail(result.description());
    return converter.Convert(document.document_element());
}

const LayoutElement::Attribute* LayoutElement::Find(std::string_view name) const {
    const auto match = std::ranges::find(attributes, name, &Attribute::name);
    return match == attributes.end() ? nullptr : &*match;
}

std::string_view LayoutElement::Value(std::string_view name) const {
    const Attribute* attribute = Find(name);
    return attribute ? attribute->value : std::string_view();
}

void LayoutElement::Set(const Attribute& attribute) {
    Take(attribute.name);
    attributes.push_back(attribute);
}

std::string LayoutElement::Take(std::string_view name) {
    std::string value(Value(name));
    std::erase_if(attributes, [name](const Attribute& attribute) { return attribute.name == name; });
    return value;
}
