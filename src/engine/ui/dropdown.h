#pragma once

#include <string>
#include <vector>

#include "engine/ui/control.h"

class Label;
class ScrollView;

// A choice among texts. A tap shows the node "menu", whose scroll view is filled with copies of the button "option".
class Dropdown : public Control {
public:
    Event<int> changedEvent;

    void Bind(Binder& bind) override;
    void OnCreate() override { ShowValue(); }
    void OnDisable() override;
    void OnPointerClick(const PointerEvent& event) override;

    const std::vector<std::string>& options() const { return m_options; }
    void SetOptions(std::vector<std::string> options);

    int value() const { return m_value; }
    void SetValue(int value);
    // Empty when there are no options.
    std::string selectedText() const;

private:
    void Open();
    void CloseMenu();
    void ShowValue();

    std::vector<std::string> m_options;
    int m_value = 0;
    Ref<Label> m_caption;
    Ref<Node> m_menu;
    Ref<ScrollView> m_list;
    Template m_option;
    Actions m_onChange;
};
