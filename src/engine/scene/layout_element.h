#pragma once

#include <string>
#include <string_view>
#include <vector>

// One XML element of a layout, with the place of everything in it for error messages.
struct LayoutElement {
    struct Place {
        std::string_view file;
        int line = 0;

        std::string text() const;
        [[noreturn]] void Fail(std::string_view problem) const;
    };
    struct Attribute {
        std::string name;
        std::string value;
        Place place;
    };

    // The file name must outlive the result.
    static LayoutElement Parse(std::string_view xml, std::string_view file);

    const Attribute* Find(std::string_view name) const;
    std::string_view Value(std::string_view name) const;
    void Set(const Attribute& attribute);
    std::string Take(std::string_view name);

    // <component> and <field> describe their parent; every other element is a node.
    bool isNode() const { return tag != "component" && tag != "field"; }

    std::string tag;
    std::vector<Attribute> attributes;
    std::vector<LayoutElement> children;
    Place place;
    std::string_view layoutName;
};
