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

}  // namespace
