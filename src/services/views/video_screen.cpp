#include "services/views/video_screen.h"

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/label.h"
#include "platform/platform.h"

REGISTER_COMPONENT(VideoScreen);

namespace {

constexpr float RAY_DEGREES_PER_SECOND = 24;
constexpr float DANCE_RATE = 6.3f;
constexpr float HOP_HEIGHT = 70;
constexpr float SWAY_DEGREES = 9;

void PauseGame(bool paused) {
    Time::SetPaused(paused);
    Audio::SetPaused(paused);
}

}  // namespace

void VideoScreen::Bind(Binder& bind) {
    BIND(m_panel, m_rays, m_dancers, m_fill, m_countdown, m_duration);
    BIND_ACTIONS(CloseOnClick);
}

void VideoScreen::OnCreate() {
    Platform::Get().videoScreen = Guard(&VideoScreen::Play);
}

void VideoScreen::Play(bool pauseGame, std::function<void(bool)> onClosed) {
    m_onClosed = std::move(onClosed);
    m_elapsed = 0;
    m_panel->Show();
    ShowFrame();
    Input::CaptureBack(Guard(&VideoScreen::CloseOnClick));
    PauseGame(pauseGame);
    // The film's own tune, heard through the pause it puts the game in.
    m_jingle = SoundManager::PlaySound("video_jingle", false, false, false, /*unpause=*/true);
}

void VideoScreen::OnUpdate() {
    // With no video up the screen is hidden and its clock stands: run on, it would only draw frames nobody sees.
    if (!m_onClosed) return;
    m_elapsed += Time::realDelta();
    // Played to its end, the video closes as watched and earns its reward.
    if (m_elapsed >= m_duration) return Close(true);
    ShowFrame();
}

void VideoScreen::ShowFrame() {
    m_fill->SetFill(m_elapsed / m_duration);
    m_countdown->SetVariable("value", static_cast<int>(std::ceil(m_duration - m_elapsed)));
    m_rays->SetRotation(m_elapsed * RAY_DEGREES_PER_SECOND);

    float phase = m_elapsed * DANCE_RATE;
    for (const Ref<Node>& dancer : m_dancers) {
        dancer->SetAnchoredPosition({dancer->anchoredPosition().x, std::abs(std::sin(phase)) * HOP_HEIGHT});
        dancer->SetRotation(std::cos(phase) * SWAY_DEGREES);
        phase += 1;
    }
}

void VideoScreen::Close(bool watched) {
    // A tap and the end of the video in one frame close it once, and report it once.
    if (!m_onClosed) return;
    m_jingle.Stop();
    m_panel->Hide();
    Input::CaptureBack(nullptr);
    PauseGame(false);
    std::exchange(m_onClosed, nullptr)(watched);
}
