/*
 * Declares a rewarded video service whose flags hold the caller's settings and the progress of
 * initialization and playback. Pending answers capture the object itself, so it must outlive them,
 * and the listener has to be set before Initialize, whose answer calls it unchecked.
 */
#pragma once

#include "platform/rewarded_video.h"

class Platform;

// Rewarded videos without an ad network: the game's own full-screen film, which Platform::videoScreen plays.
class LocalVideo : public RewardedVideoService {
public:
    explicit LocalVideo(Platform& platform) : m_platform(platform) {}

    std::string_view name() const override { return "local"; }
    void SetListener(Listener listener) override { m_listener = std::move(listener); }
    void TrackNetworkState(bool track) override { m_tracksNetwork = track; }
    void Initialize(std::string_view appKey) override;
    void PauseGameWhileShowing(bool pause) override { m_pausesGame = pause; }
    bool IsVideoAvailable() const override;
    void Show(std::string placement) override;
    void OnApplicationPause(bool paused) override;

private:
    void Finish(const AdInfo& info, bool watched);

    Platform& m_platform;
    Listener m_listener;
    bool m_initialized = false;
    bool m_tracksNetwork = false;
    // Read when the film starts, not when Show is called.
    bool m_pausesGame = false;
    bool m_showing = false;
};
