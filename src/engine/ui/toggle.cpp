/*
 * Keeps a toggle's state, its look and its group in step. Taps and code calls meet in Set, which
 * switches the rest of the group off before it shows and reports its own change. Membership is
 * worked out from the node tree on each call, so no list needs updating.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

REGISTER_COMPONENT(Toggle);
REGISTER_COMPONENT(ToggleGroup);

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> members = node().GetAllInChildren<Toggle>();
    // The search also finds toggles that belong to another group, such as one nested deeper.
    std::erase_if(members, [this](const Toggle* toggle) { return toggle->group() != this; });
    return members;
}

int ToggleGroup::selected() const {
    const std::vector<Toggle*> members = toggles();
    const auto found = std::ranges::find_if(members, &Toggle::isOn);
    return found == members.end() ? -1 : static_cast<int>(found - members.begin());
}

void Toggle::Bind(Binder& bind) {
    Control::Bind(bind);
    BIND(m_on, m_onSprite, m_onChange, m_onSelect);
    BIND_OPTIONAL(m_whenOn, m_whenOff, m_shows, m_group);
    BIND_ACTIONS(Select);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!interactable() || !activeAndEnabled()) return;
    // Tapping the lit toggle of a group without allowOff does nothing; SetOn(false) from code
    // still works.
    if (!m_on || !group() || group()->allowOff()) SetOn(!m_on);
}

ToggleGroup* Toggle::group() const {
    if (m_group) return m_group;
    return node().parent() ? node().parent()->Get<ToggleGroup>() : nullptr;
}

std::string_view Toggle::StateSprite() const {
    return m_on ? m_onSprite : std::string_view();
}

// The toggle that goes off is heard before the one that goes on.
void Toggle::Set(bool on, bool notify) {
    if (std::exchange(m_on, on) == on) return;
    if (on && group()) {
        for (Toggle* other : group()->toggles()) {
            if (other != this) other->Set(false, notify);
        }
    }
    ShowState();
    // Listeners of the toggles switched off above may have changed this one again, which makes
    // this report stale.
    if (!notify || m_on != on) return;

    m_onChange.Invoke(on);
    if (on) m_onSelect.Invoke();
    changedEvent.Raise(on);
}

void Toggle::ShowState() {
    RefreshLook();
    if (m_whenOn) m_whenOn->SetActive(m_on);
    if (m_whenOff) m_whenOff->SetActive(!m_on);
    if (m_shows) m_shows->SetActive(m_on);
}
