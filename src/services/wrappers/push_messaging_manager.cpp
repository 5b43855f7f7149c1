#include "services/wrappers/push_messaging_manager.h"

#include "engine/base/log.h"
#include "platform/device.h"
#include "platform/messaging.h"
#include "platform/platform.h"
#include "services/system_controller.h"

REGISTER_COMPONENT(PushMessagingManager);

void PushMessagingManager::OnStart() {
    const int count = NeedShowRequestPermission();
    if (count == 0) ShowRequestPermission();
    Preferences& preferences = *Platform::Get().preferences;
    preferences.SetInt(k_InitShowRequestPermission, count);
    preferences.Save();
    StartRoutine(RegisterWhenReady());
}

int PushMessagingManager::NeedShowRequestPermission() {
    const int last = Platform::Get().preferences->GetInt(k_InitShowRequestPermission, REQUEST_PERMISSION_INTERVAL);
    // A count past the interval (a damaged one) starts again, where counting on from it would never ask again.
    return last >= REQUEST_PERMISSION_INTERVAL ? 0 : last + 1;
}

void PushMessagingManager::ShowRequestPermission() {
    // A build is made for one platform, the one whose permission this is, so no platform is checked: the device's own
    // request stands for it, and the counter advances the same either way.
    Platform::Get().device->RequestPermissions({"android.permission.POST_NOTIFICATIONS"}, 0);
}

Routine PushMessagingManager::RegisterWhenReady() {
    while (!SystemVariable::analyticsReady) co_await EndOfFrame();
    Platform::Get().push->Register({.tokenReceived = OnTokenReceived, .messageReceived = OnMessageReceived});
}

void PushMessagingManager::OnTokenReceived(const std::string&) {
    Log::Info("Received a registration token");
}

void PushMessagingManager::OnMessageReceived(const PushService::Message& message) {
    Log::Info("Received a new message from: {}", message.sender);
}
