#pragma once

#include <fmt/format.h>

#include <cmath>
#include <pugixml.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/strings.h"

// Saved record lists that are kept as XML, one element per field. One generic function describes a record
// for both directions:
//
//     constexpr auto BUFF = [](auto& xml, auto& buff) { xml.Field("baseValue", buff.baseValue); };
//     constexpr auto TOY = [](auto& xml, auto& toy) { xml.List("buffs", "ToyBuff", toy.buffs, BUFF); };
//     text = XmlRecord::Write("ToyData", toy, TOY);
namespace XmlRecord {

class Writer {
public:
    explicit Writer(pugi::xml_node element) : m_element(element) {}

    template <class T>
    void Field(const char* name, const T& value) {
        if constexpr (NamedEnum<T>) {
            Text(name, std::string(NameOf(value)));
        } else {
            Text(name, fmt::format("{}", value));
        }
    }

    // Text that holds nothing is left out, where Field writes an empty element.
    void TextOrNone(const char* name, const std::string& text) {
        if (!text.empty()) Text(name, text);
    }

    template <class Item, class Describe>
    void List(const char* name, const char* itemName, const std::vector<Item>& items, Describe describe) {
        pugi::xml_node list = m_element.append_child(name);
        for (const Item& item : items) {
            Writer writer(list.append_child(itemName));
            describe(writer, item);
        }
    }

private:
    void Text(const char* name, const std::string& text);

    pugi::xml_node m_element;
};

// A missing element reads as zero, false or empty; one whose text does not fit throws.
class Reader {
public:
    explicit Reader(pugi::xml_node element) : m_element(element) {}

    template <class T>
    void Field(const char* name, T& value) const {
        value = T{};
        const pugi::xml_node field = m_element.child(name);
        // A record saved before the field existed lacks it: its empty text would not parse as a number, and the whole
        // record would fail to load.
        if (!field) return;
        bool valid = ParseText(field.child_value(), value);
        // A saved number that is not finite is refused as well: it would spread into every sum that it joins.
        if constexpr (std::is_floating_point_v<T>) valid = valid && std::isfinite(value);
        // Read as zero instead, a damaged field would be saved back so at the next write, and its text lost with it.
        if (!valid) throw std::runtime_error(fmt::format("<{}> holds \"{}\"", name, field.child_value()));
    }

    void TextOrNone(const char* name, std::string& text) const { Field(name, text); }

    template <class Item, class Describe>
    void List(const char* name, const char* itemName, std::vector<Item>& items, Describe describe) const {
        items.clear();
        for (const pugi::xml_node element : m_element.child(name).children(itemName)) {
            Reader reader(element);
            describe(reader, items.emplace_back());
        }
    }

private:
    pugi::xml_node m_element;
};

pugi::xml_node BeginDocument(pugi::xml_document& document, const char* rootName);
std::string DocumentText(const pugi::xml_document& document);
pugi::xml_node ParseDocument(pugi::xml_document& document, std::string_view text, const char* rootName);

template <class Record, class Describe>
std::string Write(const char* rootName, const Record& record, Describe describe) {
    pugi::xml_document document;
    Writer writer(BeginDocument(document, rootName));
    describe(writer, record);
    return DocumentText(document);
}

// Empty text is an empty record. Throws std::runtime_error for text that is not such a document.
template <class Record, class Describe>
Record Read(std::string_view text, const char* rootName, Describe describe) {
    Record record;
    // Nothing saved yet: parsed, the empty text would throw as no document, and a first run would fail to load it.
    if (text.empty()) return record;
    pugi::xml_document document;
    Reader reader(ParseDocument(document, text, rootName));
    describe(reader, record);
    return record;
}

}  // namespace XmlRecord
