/*
 * Plays clips through SDL_mixer: effects on numbered channels from decoded chunks, music from a
 * stream that is decoded as it goes. Open brings up SDL audio and the mixer before it makes the
 * object, and the destructor takes both down again. Start silences its channel, sets the volume
 * and then plays; ChunkOf loads an effect at its first start and calls ForgetChunks when the
 * decoded bytes pass their limit.
 */
#include "engine/audio/audio_device.h"

#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/assets/data_files.h"
#include "engine/audio/audio_clip.h"
#include "engine/base/log.h"

namespace {

constexpr int SAMPLE_RATE = 44100;
constexpr int BUFFER_FRAMES = 1024;

// The mixer calls this with each finished buffer: 1024 stereo frames come as 8192 bytes, hence
// 2048 floats.
void Limit(void* limiter, Uint8* mix, int bytes) {
    static_cast<Limiter*>(limiter)->Apply({reinterpret_cast<float*>(mix), static_cast<size_t>(bytes) / sizeof(float)});
}

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(int channelCount) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        // Mixed in floats, whatever the card takes: a sum of integers would be clipped before the limiter saw it.
        if (Mix_OpenAudioDevice(SAMPLE_RATE, AUDIO_F32SYS, 2, BUFFER_FRAMES, nullptr, 0) == 0) {
            Mix_AllocateChannels(channelCount);
            return std::make_unique<AudioDevice>();
        }
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    Log::Info("Audio - No device, so the game is silent: {}", SDL_GetError());
    return nullptr;
}

AudioDevice::AudioDevice() {
    Mix_SetPostMix(Limit, &m_limiter);
}

AudioDevice::~AudioDevice() {
    // The hook holds a pointer to m_limiter, so it goes first. Chunks and music are freed by hand
    // below because the members' own destructors would run only after Mix_CloseAudio.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    m_stream.reset();
    m_chunks.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* AudioDevice::ChunkOf(const AudioClip& clip) {
    // A clip that fails to load keeps its empty entry, so later starts return null without reading
    // the file or logging again.
    const auto [entry, isNew] = m_chunks.try_emplace(&clip);
    Chunk& chunk = entry->second;
    chunk.lastStarted = ++m_starts;
    if (isNew) {
        chunk.samples.reset(Mix_LoadWAV(DataFiles::PathOf(clip.file).c_str()), Mix_FreeChunk);
        if (!chunk.samples) {
            Log::Error("Audio - {} cannot be played: {}", clip.file, Mix_GetError());
            return nullptr;
        }
        m_chunkBytes += chunk.samples->alen;
        if (m_chunkBytes > DECODED_BYTES) ForgetChunks(chunk.samples.get());
    }
    return chunk.samples.get();
}

void AudioDevice::ForgetChunks(const Mix_Chunk* kept) {
    const int channels = Mix_AllocateChannels(-1);
    // A paused channel counts as playing too, so its samples are kept for when it resumes.
    const auto isPlaying = [&](const Mix_Chunk* samples) {
        for (int channel = 0; channel < channels; ++channel) {
            if (Mix_Playing(channel) && Mix_GetChunk(channel) == samples) return true;
        }
        return false;
    };
    while (m_chunkBytes > DECODED_BYTES) {
        auto oldest = m_chunks.end();
        for (auto entry = m_chunks.begin(); entry != m_chunks.end(); ++entry) {
            const Mix_Chunk* samples = entry->second.samples.get();
            if (!samples || samples == kept || isPlaying(samples)) continue;
            if (oldest == m_chunks.end() || entry->second.lastStarted < oldest->second.lastStarted) oldest = entry;
        }
        // Whatever samples are left are playing or just loaded; the limit is exceeded for now
        // rather than a sound cut off.
        if (oldest == m_chunks.end()) return;
        m_chunkBytes -= oldest->second.samples->alen;
        m_chunks.erase(oldest);
    }
}

void AudioDevice::Start(int channel, const AudioClip& clip, bool loop, float volume) {
    // Once halted, the channel's old chunk no longer counts as playing if ChunkOf has to make
    // room.
    Stop(channel);
    SetVolume(channel, volume);
    if (channel != STREAM) {
        if (Mix_Chunk* chunk = ChunkOf(clip)) Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
    } else if (Mix_Music* music = Mix_LoadMUS(DataFiles::PathOf(clip.file).c_str())) {
        m_stream = std::shared_ptr<Mix_Music>(music, Mix_FreeMusic);
        Mix_PlayMusic(music, loop ? -1 : 1);
    } else {
        Log::Error("Audio - {} cannot be played: {}", clip.file, Mix_GetError());
    }
}

void AudioDevice::SetVolume(int channel, float volume) {
    // MIX_MAX_VOLUME is 128, so a volume of 0.5 becomes 64.
    const auto level = static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
    channel == STREAM ? Mix_VolumeMusic(level) : Mix_Volume(channel, level);
}

void AudioDevice::SetPaused(int channel, bool paused) {
    if (channel == STREAM) return paused ? Mix_PauseMusic() : Mix_ResumeMusic();
    paused ? Mix_Pause(channel) : Mix_Resume(channel);
}

void AudioDevice::Stop(int channel) {
    // The deleter, Mix_FreeMusic, also halts the music if it is still playing.
    if (channel == STREAM) return m_stream.reset();
    Mix_HaltChannel(channel);
}
