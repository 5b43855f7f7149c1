#pragma once

#include <memory>
#include <string_view>

class AudioHelper;

// A sound that was started. It reads as none once the sound has ended; dropping it does not stop the sound.
class Sound {
public:
    Sound() = default;
    explicit Sound(const std::shared_ptr<AudioHelper>& helper) : m_helper(helper) {}

    explicit operator bool() const;
    float volume() const;
    void Stop();

private:
    std::weak_ptr<AudioHelper> m_helper;
};

// The one player of effects and music, and the player's three switches. A clip is known by its name under
// data/sounds; a name that no clip has plays nothing. Static members serve everyone, so no instance (`s_api`) is kept;
// the clips are loaded by name, so there is no list of them (`m_clips`) to look through (`GetClip`); and each sound's
// player is made in place rather than from a template (`m_audioPrefab`).
class SoundManager {
public:
    static Sound PlaySound(std::string_view clip, bool loop = false, bool battleSound = false, bool music = false,
                           bool unpause = false);

    static bool IsMusicOn();
    static bool IsSoundOn();
    static bool IsVibrateOn();
    static void MuteMusic(bool mute);
    // Silences the music for a while, leaving the player's switch as it is: a cutscene that muted and then unmuted
    // through the switch would at its end switch on music that the player had switched off.
    static void HushMusic(bool hush);
    static void MuteSound(bool mute);
    static void MuteVibrate(bool mute);

    // Starts following the battle volume.
    static void Wake();
    // Advances the fades and drops the sounds that have ended.
    static void Update(float deltaTime);
    static size_t heldEffectCount();
};
