#include "core/save/cloud_sync_save_service.h"
#include "engine/app/application.h"
#include "engine/scene/component.h"
#include "engine/time/time.h"
#include "engine/ui/input.h"

// Stops the game when a newer save has arrived from the cloud in mid-run: nothing played from here on would be kept.
class RestartNotice : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_panel);
        BIND_ACTIONS(QuitOnClick);
    }

    void OnCreate() override { Listen(CloudSyncSaveService::restartRequiredEvent, &RestartNotice::Open); }

private:
    void Open() {
        m_panel->Show();
        Time::SetPaused(true);
        Input::CaptureBack(Application::Quit);
    }

    void QuitOnClick() { Application::Quit(); }

    Ref<Node> m_panel;
};

REGISTER_COMPONENT(RestartNotice);
