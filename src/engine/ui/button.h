#pragma once

#include "engine/ui/control.h"

// A click runs the layout's on-click actions and then the listeners, each in order.
class Button : public Control {
public:
    Event<> clickEvent;

    void Bind(Binder& bind) override;
    void OnPointerClick(const PointerEvent& event) override;

    // As if tapped, whether or not it could be.
    void Click();

private:
    Actions m_onClick;
};
