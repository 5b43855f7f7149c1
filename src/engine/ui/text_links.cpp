/*
 * Resolves a tap to the link id under it and hands that id to the actions, then to the listeners.
 */
#include "engine/ui/text_links.h"

#include "engine/ui/label.h"

REGISTER_COMPONENT(TextLinks);

void TextLinks::OnPointerClick(const PointerEvent& event) {
    const std::string id(LinkAt(event.local));
    if (id.empty()) return;
    m_onLink.Invoke(id);
    linkEvent.Raise(id);
}

std::string_view TextLinks::LinkAt(Vec2 local) const {
    Label* label = node().Get<Label>();
    return label ? label->block().LinkAt(local) : std::string_view();
}
