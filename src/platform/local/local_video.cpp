/*
 * Plays a rewarded video as a chain of callbacks: Show asks for an answer, reports the impression
 * and hands the film to the platform's screen, and Finish reports the outcome. The flag m_showing
 * spans that chain, so no further video is offered until a failure or Finish clears it.
 */
#include "platform/local/local_video.h"

#include "platform/device.h"
#include "platform/platform.h"
#include "platform/service_journal.h"

void LocalVideo::Initialize(std::string_view) {
    // Initializing again withdraws the video until the new answer arrives.
    m_initialized = m_showing = false;
    m_platform.answers.Reply(ServiceCall::AdsInitialize, [this](bool succeeded) {
        m_initialized = succeeded;
        if (!succeeded) return m_listener.initializationFailed("The ad service is unavailable");
        m_listener.initialized();
    });
}

bool LocalVideo::IsVideoAvailable() const {
    // Unless tracking is on, an offline device still has a video.
    return m_initialized && !m_showing && (!m_tracksNetwork || m_platform.device->isNetworkReachable());
}

void LocalVideo::Show(std::string placement) {
    m_showing = true;
    const AdInfo info{.adNetwork = "house",
                      .adUnit = "rewarded_video",
                      .instanceName = "default",
                      .adFormat = "rewarded",
                      .placement = std::move(placement),
                      .country = "ZZ",
                      .precision = "exact",
                      .revenue = std::nullopt};
    m_platform.answers.Reply(ServiceCall::AdsShow, [this, info](bool succeeded) {
        if (!succeeded) {
            m_showing = false;
            return m_listener.showFailed();
        }
        m_listener.impression(info);
        // With no window to play it in, the video counts as watched to its end.
        if (!m_platform.videoScreen) return Finish(info, true);
        m_platform.videoScreen(m_pausesGame, [this, info](bool watched) {
            m_platform.answers.Post([this, info, watched] { Finish(info, watched); });
        });
    });
}

void LocalVideo::Finish(const AdInfo& info, bool watched) {
    // Cleared before the listener is called, so that from inside rewarded or closed a next video
    // already counts as available.
    m_showing = false;
    // A video left early brings closed alone.
    if (watched) m_listener.rewarded();
    m_listener.closed(info);
}

void LocalVideo::OnApplicationPause(bool paused) {
    m_platform.journal->Write(paused ? "ads pause" : "ads resume");
}
