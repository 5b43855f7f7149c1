#pragma once

#include "engine/scene/component.h"
#include "platform/messaging.h"

// Asks for the notification permission on every sixth start, and registers for pushed messages once it can. It sits
// with the services that live across scenes, so that its wait for analytics lasts the whole run.
class PushMessagingManager : public Component {
public:
    static constexpr const char* k_InitShowRequestPermission = "init-show-request-permission";
    static constexpr int REQUEST_PERMISSION_INTERVAL = 5;

    void OnStart() override;

private:
    // This start's count; the permission is asked at 0.
    static int NeedShowRequestPermission();
    static void ShowRequestPermission();
    static Routine RegisterWhenReady();
    static void OnTokenReceived(const std::string& token);
    static void OnMessageReceived(const PushService::Message& message);
};
