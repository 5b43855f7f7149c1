#include "engine/scene/component.h"
#include "engine/ui/label.h"
#include "platform/platform.h"
#include "platform/purchase_service.h"
#include "store/iap_manager.h"

// Tells the player when the save file could not be read and what the game went on from, when progress is not
// reaching the disk, and when the store cannot read its purchases, at the start and at each purchase it refuses.
class SaveNotice : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_panel, m_title, m_message, m_fromCopyKey, m_afreshKey, m_failingTitleKey, m_failingKey, m_storeTitleKey,
             m_storeKey);
        BIND_ACTIONS(CloseOnClick);
    }

    void OnStart() override {
        using enum Platform::SaveRecovery;
        const auto recovery = std::exchange(Platform::Get().saveRecovery, None);
        if (recovery != None) Show(recovery == FromCopy ? m_fromCopyKey : m_afreshKey);
        Listen(IAPManager::purchaseResultEvent, [this](const std::string&, bool success) {
            if (!success) m_toldOfStore = false;
        });
    }

    void OnUpdate() override {
        const bool failing = Platform::Get().preferences->isFailing();
        // Once the save is written again the warning is no longer true; a later failure is told anew.
        if (m_toldOfFailure && !failing) {
            m_toldOfFailure = false;
            if (m_panel->active()) m_panel->Hide();
        }
        // One warning at a time: a second would change the panel's text before the first was read.
        if (m_panel->active()) return;
        // Told once per failure: closed while the save still fails, the warning would come back the next frame and
        // could never be put away.
        if (!m_toldOfFailure && failing) {
            m_toldOfFailure = true;
            m_title->SetKey(m_failingTitleKey);
            return Show(m_failingKey);
        }
        if (!m_toldOfStore && Platform::Get().purchases->isUnreadable()) {
            m_toldOfStore = true;
            m_title->SetKey(m_storeTitleKey);
            Show(m_storeKey);
        }
    }

private:
    void Show(const TextKey& message) {
        m_message->SetKey(message);
        m_panel->Show();
    }

    void CloseOnClick() { m_panel->Hide(); }

    Ref<Node> m_panel;
    Ref<Label> m_title;
    Ref<Label> m_message;
    TextKey m_fromCopyKey;
    TextKey m_afreshKey;
    TextKey m_failingTitleKey;
    TextKey m_failingKey;
    TextKey m_storeTitleKey;
    TextKey m_storeKey;
    bool m_toldOfFailure = false;
    bool m_toldOfStore = false;
};

REGISTER_COMPONENT(SaveNotice);
