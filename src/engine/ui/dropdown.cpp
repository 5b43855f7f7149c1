/*
 * Keeps the index of the chosen option and shows its text as the caption. Open builds the list
 * afresh from the options; a tap on an entry closes the menu and passes its index to SetValue,
 * which updates the caption before the actions and then the listeners run.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"

REGISTER_COMPONENT(Dropdown);

namespace {

constexpr float TALLEST_LIST = 680;

}  // namespace

void Dropdown::Bind(Binder& bind) {
    Control::Bind(bind);
    BIND(m_options, m_value, m_caption, m_menu, m_list, m_option, m_onChange);
    BIND_ACTIONS(CloseMenu);
}

void Dropdown::OnDisable() {
    Control::OnDisable();
    CloseMenu();
}

void Dropdown::OnPointerClick(const PointerEvent&) {
    if (interactable() && !m_options.empty()) Open();
}

void Dropdown::SetOptions(std::vector<std::string> options) {
    m_options = std::move(options);
    // Kept past the new options, the value would name none of them and the caption show nothing: the first is taken.
    if (m_value >= std::ssize(m_options)) m_value = 0;
    // Entries of an open menu still carry indexes into the old options.
    CloseMenu();
    ShowValue();
}

void Dropdown::SetValue(int value) {
    // The exchange comes last, so a value out of range changes nothing; setting the present value
    // again stays silent.
    if (value < 0 || value >= std::ssize(m_options) || std::exchange(m_value, value) == value) return;
    ShowValue();
    m_onChange.Invoke(value);
    changedEvent.Raise(value);
}

std::string Dropdown::selectedText() const {
    return m_value >= 0 && m_value < std::ssize(m_options) ? m_options[m_value] : std::string();
}

void Dropdown::Open() {
    m_menu->Show();
    Node& content = m_list->content();
    content.DestroyChildren();

    Node* chosen = nullptr;
    for (int index = 0; index < std::ssize(m_options); ++index) {
        Button& button = m_option.Instantiate<Button>(content);
        button.node().GetInChildren<Label>()->SetText(m_options[index]);
        button.Listen(button.clickEvent, Guard([this, index] {
                          CloseMenu();
                          SetValue(index);
                      }));
        if (index == m_value) chosen = &button.node();
    }

    // The menu opens towards the middle of the screen, where there is room.
    UiLayout::Flush();
    const float frame = m_menu->size().y - m_list->node().size().y;
    // Below the middle, the menu's bottom edge sits on its parent's top and it grows upwards;
    // otherwise it hangs from the parent's bottom.
    const float side = node().position().y < 0 ? 1 : 0;
    m_menu->SetAnchors({0, side}, {1, side});
    m_menu->SetPivot({0.5f, 1 - side});
    // With a frame of 40, content of 500 gives 540, while 900 is cut to 680 and gives 720.
    m_menu->SetSizeDelta({0, std::min(content.size().y, TALLEST_LIST) + frame});
    if (chosen) m_list->CenterOn(*chosen);
}

void Dropdown::CloseMenu() {
    if (m_menu) m_menu->Hide();
}

void Dropdown::ShowValue() {
    m_caption->SetText(selectedText());
}
