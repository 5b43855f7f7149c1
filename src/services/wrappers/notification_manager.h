#pragma once

#include "engine/scene/component.h"

// Schedules the daily reminder once; from then on the device repeats it. It lives across scenes as a component of the
// services' root, which keeps its node at wake.
class NotificationManager : public Component {
public:
    static constexpr const char* CHANNEL_18H = "notification-18h";
    static constexpr int ID_18H = 1000;

    void OnCreate() override { ScheduleLocal(); }

    static void ScheduleLocal();

private:
    static void CreateAndroid18H();
};
