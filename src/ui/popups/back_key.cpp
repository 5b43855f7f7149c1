#include "core/scene/ui_stack_manager.h"
#include "engine/scene/component.h"
#include "engine/ui/widgets.h"

namespace {

// For a panel without a class of its own: while it is shown, the back key presses one of its buttons, or, for a
// panel that names none, hides the panel without a sound.
class BackKey : public Component {
public:
    void Bind(Binder& bind) override {
        BIND_OPTIONAL(m_backButton);
        BIND_ACTIONS(OnAndroidBack);
    }
    void OnEnable() override { UIStackManager::AddPopup(this); }
    void OnDisable() override { UIStackManager::RemovePopup(this); }

private:
    void OnAndroidBack() {
        if (m_backButton) return m_backButton->Click();
        node().Hide();
    }

    Ref<Button> m_backButton;
};
REGISTER_COMPONENT(BackKey);

// For a closable panel that gives the back key nothing to do: while it is shown it stands on top of the popup stack,
// so the key reaches it and nothing happens, and what lies beneath it stays as it is. Only its own buttons close it.
class BackKeyStop : public Component {
public:
    void OnEnable() override { UIStackManager::AddPopup(this); }
    void OnDisable() override { UIStackManager::RemovePopup(this); }
};
REGISTER_COMPONENT(BackKeyStop);

}  // namespace
