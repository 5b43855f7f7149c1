#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Ties the name of a remote value to its member of RemoteConfig. The value is known by its text: that is what the
// service sends and what the device caches.
class RemoteKey {
public:
    enum class Outcome { Taken, Unchanged, Malformed };

    // Every key, in the order in which they are parsed.
    static const std::vector<std::unique_ptr<RemoteKey>>& All();

    explicit RemoteKey(const char* name) : name(name) {}
    virtual ~RemoteKey() = default;

    virtual std::string text() const = 0;
    // Anything but Taken leaves the value as it was.
    virtual Outcome Parse(const std::string& text) = 0;
    // The device's own copy, as the last run wrote it.
    virtual Outcome ParseCached(const std::string& text) { return Parse(text); }
    virtual void ResetToBuiltIn() = 0;

    const char* name;
    // The data file that is the built-in default, if any.
    const char* asset = nullptr;
    bool cached = true;
    // A comma-separated list, whose fetched text is cached as it came.
    bool list = false;
};
