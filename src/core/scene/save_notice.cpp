#include "engine/scene/component.h"
#include "engine/ui/label.h"
#include "platform/platform.h"

// Tells the player, once, when the save file could not be read and what the game went on from.
class SaveNotice : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_panel, m_message, m_fromCopyKey, m_afreshKey);
        BIND_ACTIONS(CloseOnClick);
    }

    void OnStart() override {
        using enum Platform::SaveRecovery;
        const auto recovery = std::exchange(Platform::Get().saveRecovery, None);
        if (recovery == None) return;
        m_message->SetKey(recovery == FromCopy ? m_fromCopyKey : m_afreshKey);
        m_panel->Show();
    }

private:
    void CloseOnClick() { m_panel->Hide(); }

    Ref<Node> m_panel;
    Ref<Label> m_message;
    TextKey m_fromCopyKey;
    TextKey m_afreshKey;
};

REGISTER_COMPONENT(SaveNotice);
