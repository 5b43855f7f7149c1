#include "core/xml_record.h"

#include <sstream>

void XmlRecord::Writer::Text(const char* name, const std::string& text) {
    pugi::xml_node field = m_element.append_child(name);
    if (!text.empty()) field.text().set(text.c_str());
}

pugi::xml_node XmlRecord::BeginDocument(pugi::xml_document& document, const char* rootName) {
    // The stored format names utf-16 in its declaration, though the text itself is a plain string.
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-16";

    pugi::xml_node root = document.append_child(rootName);
    root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
    root.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
    return root;
}

std::string XmlRecord::DocumentText(const pugi::xml_document& document) {
    std::ostringstream out;
    document.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
    return std::string(Trim(out.str()));
}

pugi::xml_node XmlRecord::ParseDocument(pugi::xml_document& document, std::string_view text, const char* rootName) {
    const auto result = document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    // A text cut short would still give the records before the cut: refused, it is kept aside whole by its reader,
    // where read it would lose the rest at the next save.
    if (!result) throw std::runtime_error(result.description());
    const pugi::xml_node root = document.child(rootName);
    // A document of another record would read every field as missing, and be saved back empty over the player's own.
    if (!root) throw std::runtime_error(fmt::format("the root element is not <{}>", rootName));
    return root;
}
