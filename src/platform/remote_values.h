#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/preferences.h"

// The remote-configuration service. Values travel as text: numbers in decimal, flags as "true" and "false" or 1 and 0.
class RemoteValues {
public:
    virtual ~RemoteValues() = default;

    virtual void CheckDependencies(std::function<void(bool available)> done) = 0;
    virtual void SetDefaults(TextMap defaults) = 0;
    // Always goes to the server. A failure is not told: the active values then stay as they were.
    virtual void Fetch(std::function<void()> done) = 0;
    virtual void Activate(std::function<void()> done) = 0;
    // The active value, else the default, else empty.
    virtual std::string GetValue(std::string_view key) const = 0;
};
