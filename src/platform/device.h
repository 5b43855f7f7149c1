#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The small favours that the game asks of the machine it runs on.
class Device {
public:
    virtual ~Device() = default;

    // The services are local, so only a test takes the network away.
    bool isNetworkReachable() const { return m_networkReachable; }
    void SetNetworkReachable(bool reachable) { m_networkReachable = reachable; }

    // Opens http and https addresses, and nothing else. `failed` is called, at once or a moment later, when nothing
    // could show the address to the player.
    virtual void OpenUrl(std::string_view address, std::function<void()> failed = {}) = 0;
    virtual void CopyToClipboard(std::string_view text) = 0;
    virtual void RequestPermissions(const std::vector<std::string>& permissions, int requestCode) = 0;

    // Shows a web address to the player, calling the second argument when it cannot. Only the windowed game has
    // one; without it addresses are just logged, and nobody sees them.
    std::function<void(const std::string& address, std::function<void()> failed)> browser;

private:
    bool m_networkReachable = true;
};
