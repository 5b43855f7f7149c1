#pragma once

#include <functional>
#include <string>

struct AdInfo;
class OnRestart;

// The game's only door to rewarded videos. One manager serves the whole run, so it is static, with no component or
// `api` instance to reach it through.
class AdsManager {
public:
    // Runs the action once a video was watched to its end and closed, or at once for a player who is free of ads and
    // not forced to watch. The action may run frames later: let it hold a Ref to a view, never a pointer.
    static void ShowVideoReward(std::string placement, std::function<void()> action, bool force = false);

    // Waits for the ads start signal. The ad service starts on it only while ads may be requested; otherwise it
    // starts once the consent wrapper reports that they may.
    static void Wake();
    static void OnInit();
    static void OnConsentGiven();
    static void OnApplicationPause(bool paused);

private:
    static void Start();
    static void OnInitialized();
    static void OnInitializationFailed(const std::string& error);
    static void OnVideoClosed(const AdInfo& info);
    static void OnVideoShowFailed();

    // The start signal came; the service itself starts only once the player's consent lets ads be requested.
    static inline bool m_startAsked = false;
    static inline bool m_started = false;
    static inline bool m_ready = false;
    static inline bool m_rewarded = false;
    static inline std::function<void()> m_doAction;
    static inline std::string m_tempPlacement;
    static const OnRestart reset;
};
