/*
 * Activates the app with the social service, initialising that service first if it is not yet up.
 */
#include "services/wrappers/facebook_manager.h"

#include "engine/app/application.h"
#include "platform/measurement.h"
#include "platform/platform.h"
#include "services/system_controller.h"

REGISTER_COMPONENT(FacebookManager);

void FacebookManager::OnCreate() {
    Listen(SystemController::initFacebookEvent, &FacebookManager::OnInit);
    Listen(Application::pauseEvent, [this](bool paused) {
        if (!paused) OnInit();
    });
}

void FacebookManager::OnInit() {
    SocialEventsService& social = *Platform::Get().social;
    if (social.isInitialized()) return social.ActivateApp();
    // Activation waits for the callback, which captures the service and not this component.
    social.Initialize([&social] { social.ActivateApp(); });
}
