#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/node.h"

// The layout files of data/layouts, each read once into a tree that instances are cloned from.
// docs/layouts.md describes the format. Whatever is wrong in one throws a DataError with file and line.
class Layouts {
public:
    static bool Exists(std::string_view name);

    // Every layout that stands on its own: neither style sheets nor those marked piece="true".
    static std::vector<std::string> names();

    static const Node& Prototype(std::string_view name);
    static Node& Instantiate(std::string_view name, Node& parent) { return Prototype(name).Clone(parent); }

    // Gives a layout from text instead of a file, for tests.
    static void Define(std::string_view name, std::string_view xml);
};
