#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

#include "engine/audio/limiter.h"

struct AudioClip;
struct Mix_Chunk;

// The sound card: numbered channels for effects, and one stream for music.
class AudioDevice {
public:
    static constexpr int STREAM = -2;
    // Effects are kept decoded up to this many bytes, the least lately started going first once it is silent: a
    // fight's own sounds stay, and the long fanfares of rewards and screens are read again when next wanted.
    static constexpr size_t DECODED_BYTES = 10'000'000;

    // None when the machine has no usable device.
    static std::unique_ptr<AudioDevice> Open(int channelCount);
    AudioDevice();
    ~AudioDevice();

    void Start(int channel, const AudioClip& clip, bool loop, float volume);
    void SetVolume(int channel, float volume);
    void SetPaused(int channel, bool paused);
    void Stop(int channel);
    size_t decodedBytes() const { return m_chunkBytes; }

private:
    // An effect decoded for the card; the mixer wants every sample in its own format, which is four times the file.
    struct Chunk {
        std::shared_ptr<Mix_Chunk> samples;
        uint64_t lastStarted = 0;
    };

    Mix_Chunk* ChunkOf(const AudioClip& clip);
    void ForgetChunks(const Mix_Chunk* kept);

    std::map<const AudioClip*, Chunk> m_chunks;
    size_t m_chunkBytes = 0;
    uint64_t m_starts = 0;
    std::shared_ptr<void> m_stream;
    Limiter m_limiter;
};
