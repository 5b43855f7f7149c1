#pragma once

#include <string>

#include "engine/ui/pointer_target.h"

// Makes the <link=id> stretches of the label on its node tappable; actions (on-link) and listeners get the id.
class TextLinks : public PointerTarget {
public:
    Event<std::string> linkEvent;

    void Bind(Binder& bind) override { BIND(m_onLink); }

    bool Contains(Vec2 local) const override { return !LinkAt(local).empty(); }
    bool tappable() const override { return true; }
    void OnPointerClick(const PointerEvent& event) override;

private:
    std::string_view LinkAt(Vec2 local) const;

    Actions m_onLink;
};
