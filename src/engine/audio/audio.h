#pragma once

#include <cstdint>
#include <string_view>

// One playing of a clip. Once that has ended the handle is harmless.
class Voice {
public:
    Voice() = default;

    bool isPlaying() const;
    float volume() const;
    void SetVolume(float volume);
    void Stop();

private:
    friend class Audio;
    explicit Voice(uint64_t id) : m_id(id) {}

    uint64_t m_id = 0;
};

// Plays the baked clips by name. Voices end by the frame clock, so the game runs the same with or without a device.
class Audio {
public:
    // Beyond these the oldest effect gives way; loops never do. The limit for one clip keeps a burst of it from
    // taking every channel from the other effects.
    static constexpr int MAX_VOICES = 24;
    static constexpr int MAX_VOICES_OF_ONE_CLIP = 4;

    struct Options {
        bool loop = false;
        float volume = 1;
        bool ignorePause = false;
    };

    // Holds the sound device open. Without one, or on a machine that has no device, everything plays silently.
    class Output {
    public:
        Output();
        ~Output();
        Output(const Output&) = delete;
        Output& operator=(const Output&) = delete;
    };

    // A name that no clip has is logged once and plays nothing.
    static Voice Play(std::string_view clip, const Options& options);
    static void SetPaused(bool paused);
    static void Update(float realSeconds);
};
