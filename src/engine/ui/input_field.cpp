/*
 * Holds a line of typed text while it has the input focus. A click takes the focus, text and
 * backspace both go through SetText, and losing the focus reports the end of the edit. Placeholder
 * and caret are set afresh each update.
 */
#include "engine/ui/input_field.h"

#include <cmath>

#include "engine/text/utf8.h"
#include "engine/time/time.h"
#include "engine/ui/input.h"
#include "engine/ui/label.h"

REGISTER_COMPONENT(InputField);

void InputField::Bind(Binder& bind) {
    Control::Bind(bind);
    BIND(m_value, m_maxLength, m_typed, m_onChange, m_onEndEdit);
    BIND_OPTIONAL(m_placeholder, m_caret);
}

void InputField::OnUpdate() {
    const bool focused = Input::focus() == this;
    if (m_placeholder) m_placeholder->SetActive(!focused && m_value.empty());
    if (!m_caret) return;

    // Lit for the first 0.6 of each second.
    m_caret->SetActive(focused && std::fmod(Time::real(), 1.0) < 0.6);
    if (!focused) return;
    const Rect line = m_typed->block().bounds();
    m_caret->SetPosition(m_typed->node().transform().Apply(Vec2{line.max.x + m_caret->size().x, line.center().y}));
}

void InputField::OnDisable() {
    Control::OnDisable();
    // Giving up the focus also ends the edit, through OnFocusLost.
    if (Input::focus() == this) Input::SetFocus(nullptr);
}

void InputField::SetText(std::string_view text) {
    std::string value(text);
    // Drops control characters such as line breaks; taken as signed, the bytes of longer UTF-8
    // characters could count as below a space and go too.
    std::erase_if(value, [](unsigned char byte) { return byte < ' '; });
    for (auto length = static_cast<int>(Utf8::Length(value)); length > m_maxLength; --length) Utf8::DropLast(value);
    if (value == m_value) return;

    m_value = value;
    ShowText();
    // Listeners get the local copy, which stays as it is even if one of them sets the text again.
    m_onChange.Invoke(value);
    changedEvent.Raise(value);
}

void InputField::OnPointerClick(const PointerEvent&) {
    if (interactable()) Input::SetFocus(this);
}

void InputField::OnText(std::string_view text) {
    SetText(m_value + std::string(text));
}

void InputField::OnBackspace() {
    std::string value = m_value;
    Utf8::DropLast(value);
    SetText(value);
}

void InputField::OnFocusLost() {
    m_onEndEdit.Invoke(m_value);
    endEditEvent.Raise(m_value);
}

void InputField::ShowText() {
    m_typed->SetText(m_value);
    if (m_placeholder && !m_value.empty()) m_placeholder->Hide();
}
