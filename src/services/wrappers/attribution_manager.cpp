#include "services/wrappers/attribution_manager.h"

#include "build_settings.h"
#include "platform/measurement.h"
#include "platform/platform.h"
#include "services/system_controller.h"

REGISTER_COMPONENT(AttributionManager);

namespace {

// Each answer is only logged: a map parsed from its text would be read by nothing.
AttributionService::TextCallback LogAs(const char* method) {
    return [method](const std::string& text) { Platform::Get().attribution->Log(method, text); };
}

}  // namespace

void AttributionManager::OnCreate() {
    Listen(SystemController::initAttributionEvent, &AttributionManager::OnInit);
}

void AttributionManager::OnInit() {
    AttributionService::Listener listener;
    if (getConversionData) {
        listener = {.onConversionDataSuccess = LogAs("didReceiveConversionData"),
                    .onConversionDataFail = LogAs("didReceiveConversionDataWithError"),
                    .onAppOpenAttribution = LogAs("onAppOpenAttribution"),
                    .onAppOpenAttributionFailure = LogAs("onAppOpenAttributionFailure")};
    }
    Platform::Get().attribution->Start({.hostPrefix = "",
                                        .debug = isDebug,
                                        .devKey = BuildSettings::ATTRIBUTION_DEV_KEY,
                                        .appID = BuildSettings::APPLICATION_ID},
                                       std::move(listener));
}
