#pragma once

#include "engine/scene/component.h"

// Asks for the notification permission on every sixth start, and registers for pushed messages once it can.
class PushMessagingManager : public Component {
public:
    static constexpr const char* k_InitShowRequestPermission = "init-show-request-permission";
    static constexpr int REQUEST_PERMISSION_INTERVAL = 5;

    void OnStart() override;

private:
    // Counts this start.
    static bool NeedShowRequestPermission();
    static void ShowRequestPermission();
    static Routine RegisterWhenReady();
    static void OnTokenReceived(const std::string& token);
    static void OnMessageReceived(const std::string& sender);
};
