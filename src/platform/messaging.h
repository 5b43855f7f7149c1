#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Messages pushed to the device.
class PushService {
public:
    // A pushed message; the game reads only who sent it.
    struct Message {
        std::string sender;
    };
    struct Listener {
        std::function<void(const std::string& token)> tokenReceived;
        std::function<void(const Message& message)> messageReceived;
    };

    virtual ~PushService() = default;

    // Switches on token registration and starts listening.
    virtual void Register(Listener listener) = 0;
};

// Notifications that the device raises by itself at a set time.
class NotificationScheduler {
public:
    enum class Status { Unavailable = -1, Unknown = 0, Scheduled = 1, Delivered = 2 };

    struct Channel {
        static constexpr int DEFAULT_IMPORTANCE = 3;

        std::string id;
        std::string name;
        int importance = DEFAULT_IMPORTANCE;
        std::string description;
    };
    struct Notification {
        std::string title;
        std::string text;
        // Seconds since 1970.
        int64_t fireTime = 0;
        int64_t repeatSeconds = 0;
    };

    virtual ~NotificationScheduler() = default;

    virtual void RegisterChannel(const Channel& channel) = 0;
    virtual Status GetStatus(int id) const = 0;
    virtual void Send(const Notification& notification, std::string_view channel, int id) = 0;
};
