#pragma once

#include <functional>
#include <string>

struct AdInfo;

// The game's only door to rewarded videos.
class AdsManager {
public:
    // Runs the action once a video was watched to its end and closed, or at once for a player who is free of ads and
    // not forced to watch. The action may run frames later: let it hold a Ref to a view, never a pointer.
    static void ShowVideoReward(std::string placement, std::function<void()> action, bool force = false);

    // Waits for the ads start signal.
    static void Wake();
    static void OnInit();
    static void OnApplicationPause(bool paused);

private:
    static void OnVideoClosed(const AdInfo& info);
    static void OnVideoShowFailed();
};
