#include "services/audio_helper.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float FADE_SECONDS = 0.5f;

}  // namespace

void AudioHelper::Play(std::string_view clip, const Audio::Options& options, bool isBattleSound) {
    m_isBattleSound = isBattleSound;
    // Every voice of this engine is flat (2D), so there is no spatial setting to turn off.
    m_source = Audio::Play(clip, options);
}

void AudioHelper::SetVolume(float volume) {
    m_adjustVolumeTweener.reset();
    m_source.SetVolume(volume);
}

void AudioHelper::OnBattleVolumeChanged(float battleVolume) {
    if (m_isBattleSound && volume() != 0) m_adjustVolumeTweener = Fade{volume(), battleVolume};
}

void AudioHelper::Update(float deltaTime) {
    // With no fade running there is no volume to step, and reading the fade that is not there would crash.
    if (!m_adjustVolumeTweener) return;
    Fade& fade = *m_adjustVolumeTweener;
    fade.elapsed += deltaTime;
    // Held at 1: past it the eased step below would turn back from the target volume, and the fade, never at 1, would
    // never end.
    const float progress = std::min(fade.elapsed / FADE_SECONDS, 1.0f);
    m_source.SetVolume(std::lerp(fade.from, fade.to, progress * (2 - progress)));
    if (progress == 1) m_adjustVolumeTweener.reset();
}
