#pragma once

#include <map>
#include <memory>

#include "engine/audio/limiter.h"

struct AudioClip;
struct Mix_Chunk;

// The sound card: numbered channels for effects, and one stream for music.
class AudioDevice {
public:
    static constexpr int STREAM = -2;

    // None when the machine has no usable device.
    static std::unique_ptr<AudioDevice> Open(int channelCount);
    AudioDevice();
    ~AudioDevice();

    void Start(int channel, const AudioClip& clip, bool loop, float volume);
    void SetVolume(int channel, float volume);
    void SetPaused(int channel, bool paused);
    void Stop(int channel);

private:
    Mix_Chunk* ChunkOf(const AudioClip& clip);

    std::map<const AudioClip*, std::shared_ptr<Mix_Chunk>> m_chunks;
    std::shared_ptr<void> m_stream;
    Limiter m_limiter;
};
