/*
 * Waits for the attribution signal, then starts the platform's attribution service with the
 * build's key and id and the debug flag. When conversion data is wanted, the service's answers
 * come back to four static handlers, which pass the text to the service's own log under a separate
 * label each.
 */
#include "services/wrappers/attribution_manager.h"

#include "build_settings.h"
#include "platform/measurement.h"
#include "platform/platform.h"
#include "services/system_controller.h"

REGISTER_COMPONENT(AttributionManager);

void AttributionManager::OnCreate() {
    Listen(SystemController::initAttributionEvent, &AttributionManager::OnInit);
}

void AttributionManager::OnInit() {
    AttributionService::Listener listener;
    // With the flag off the listener stays empty: the service still starts, but none of its
    // answers come to the handlers below.
    if (getConversionData) {
        listener = {.onConversionDataSuccess = onConversionDataSuccess,
                    .onConversionDataFail = onConversionDataFail,
                    .onAppOpenAttribution = onAppOpenAttribution,
                    .onAppOpenAttributionFailure = onAppOpenAttributionFailure};
    }
    Platform::Get().attribution->Start({.hostPrefix = "",
                                        .debug = isDebug,
                                        .devKey = BuildSettings::ATTRIBUTION_DEV_KEY,
                                        .appID = BuildSettings::APPLICATION_ID},
                                       std::move(listener));
}

// Each answer is only logged: a map parsed from its text would be read by nothing.
void AttributionManager::onConversionDataSuccess(const std::string& data) {
    // The handlers are static and look the service up afresh, so they need no living component.
    Platform::Get().attribution->Log("didReceiveConversionData", data);
}

void AttributionManager::onConversionDataFail(const std::string& error) {
    Platform::Get().attribution->Log("didReceiveConversionDataWithError", error);
}

void AttributionManager::onAppOpenAttribution(const std::string& data) {
    Platform::Get().attribution->Log("onAppOpenAttribution", data);
}

void AttributionManager::onAppOpenAttributionFailure(const std::string& error) {
    Platform::Get().attribution->Log("onAppOpenAttributionFailure", error);
}
