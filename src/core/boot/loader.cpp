#include "engine/scene/component.h"
#include "services/system_controller.h"
#include "store/iap_manager.h"

// Starts the store's update check and the pack bookkeeping a moment after the game has come up.
// The first scene has no `LibraryBinder` beside it: that would only hold references to a few animation and shape
// types and clear them, which changes nothing here.
class Loader : public Component {
public:
    void OnCreate() override {
        node().KeepAcrossScenes();
        StartRoutine(Load());
    }

private:
    static Routine Load() {
        co_await Seconds(0.2);
        SystemController::InitInappUpdate();
        co_await Seconds(0.5);
        IAPManager::instance().Init();
    }
};

REGISTER_COMPONENT(Loader);
