#pragma once

#include <optional>
#include <string_view>

#include "engine/audio/audio.h"

// One sound in play. A battle sound fades along with the battle volume; destroying the helper stops the sound.
class AudioHelper {
public:
    AudioHelper() = default;
    // Its fade ends with it, being a member, and it has no subscription of its own to drop: the sound manager hears
    // the battle volume once and passes it on to every sound.
    ~AudioHelper() { m_source.Stop(); }
    AudioHelper(const AudioHelper&) = delete;
    AudioHelper& operator=(const AudioHelper&) = delete;

    void Play(std::string_view clip, const Audio::Options& options, bool isBattleSound);
    void Stop() { m_source.Stop(); }
    bool isPlaying() const { return m_source.isPlaying(); }

    float volume() const { return m_source.volume(); }
    // Ends a running fade, which would otherwise bring a muted sound back.
    void SetVolume(float volume);
    void OnBattleVolumeChanged(float battleVolume);
    void Update(float deltaTime);

private:
    struct Fade {
        float from;
        float to;
        float elapsed = 0;
    };

    Voice m_source;
    bool m_isBattleSound = false;
    std::optional<Fade> m_adjustVolumeTweener;
};
