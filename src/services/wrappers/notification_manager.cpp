#include "services/wrappers/notification_manager.h"

#include <ctime>

#include "engine/time/clock.h"
#include "platform/messaging.h"
#include "platform/platform.h"

REGISTER_COMPONENT(NotificationManager);

namespace {

constexpr int64_t SECONDS_PER_DAY = 86'400;

int64_t TodayAtLocalHour(int hour) {
    // The device fires its notifications by its own clock, whatever the game's stamps say.
    const auto now = static_cast<std::time_t>(Clock::Now().epochSeconds());
    std::tm local{};
    localtime_r(&now, &local);
    local.tm_hour = hour;
    local.tm_min = local.tm_sec = 0;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

}  // namespace

void NotificationManager::ScheduleLocal() {
    // A build is made for one platform, the one whose scheduler this is, so no platform is checked.
    using Status = NotificationScheduler::Status;
    const Status status = Platform::Get().notifications->GetStatus(ID_18H);
    if (status == Status::Unavailable || status == Status::Unknown) CreateAndroid18H();
}

void NotificationManager::CreateAndroid18H() {
    NotificationScheduler& scheduler = *Platform::Get().notifications;
    scheduler.RegisterChannel({.id = CHANNEL_18H, .name = "Channel 18h", .description = "Generic notifications"});
    scheduler.Send({.title = "Conquer the World of Monsters & Bosses",
                    .text = "Gear up, Hero! The fate of the world rests on your blade. Monsters and bosses are on the "
                            "loose. Sharpen your skills and save the world!",
                    .fireTime = TodayAtLocalHour(18),
                    .repeatSeconds = SECONDS_PER_DAY},
                   CHANNEL_18H, ID_18H);
}
