#pragma once

#include <string>

#include "engine/ui/control.h"

class Label;

// One line of typed text, shown in the label "typed", with the optional nodes "placeholder" and "caret".
class InputField : public Control {
public:
    Event<std::string> changedEvent;
    // On Enter, or a press elsewhere.
    Event<std::string> endEditEvent;

    void Bind(Binder& bind) override;
    void OnCreate() override { ShowText(); }
    void OnUpdate() override;
    void OnDisable() override;

    const std::string& text() const { return m_value; }
    void SetText(std::string_view text);

    void OnPointerClick(const PointerEvent& event) override;
    void OnText(std::string_view text) override;
    void OnBackspace() override;
    void OnFocusLost() override;

private:
    void ShowText();

    std::string m_value;
    int m_maxLength = 64;
    Ref<Label> m_typed;
    Ref<Node> m_placeholder;
    Ref<Node> m_caret;
    Actions m_onChange;
    Actions m_onEndEdit;
};
