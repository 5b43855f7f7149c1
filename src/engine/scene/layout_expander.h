/*
 * Expand works on a copy of the cached source: Include fills in the parameters, ExpandElement
 * applies styles and follows tags into further includes, and the user's attributes and content go
 * on last.
 */
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/scene/layout_element.h"

// Works styles, includes, parameters and slots into a layout, which leaves plain nodes, components and fields.
class LayoutExpander {
public:
    bool Exists(std::string_view name) const;
    void Define(std::string_view name, std::string_view xml);
    const LayoutElement& Source(std::string_view name);

    LayoutElement Expand(std::string_view name);

private:
    LayoutElement ExpandElement(LayoutElement element, int depth);
    void ExpandChildren(LayoutElement& element, int depth);
    LayoutElement Include(std::string_view name, LayoutElement use, int depth);
    void ApplyStyles(LayoutElement& element);
    void LoadStyles();

    std::map<std::string, LayoutElement, std::less<>> m_sources;
    std::map<std::string, LayoutElement, std::less<>> m_styles;
    // Set once every sheet is in, so a failed load starts afresh.
    bool m_stylesLoaded = false;
};
