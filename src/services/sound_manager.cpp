#include "services/sound_manager.h"

#include <map>
#include <vector>

#include "core/data_key.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/time/time.h"
#include "services/audio_helper.h"

namespace {

using SecondsByClip = std::map<std::string, double, std::less<>>;

// The least time between two plays of a clip.
const SecondsByClip m_durationConfig = {{"collect-coin", 0.1}};

struct State {
    std::shared_ptr<AudioHelper> m_music;
    std::vector<std::shared_ptr<AudioHelper>> m_sounds;
    // When each throttled clip was last played.
    SecondsByClip m_duration;
    bool m_hushed = false;
};

State state;
const OnRestart reset{[] { state = {}; }};

Saved<bool> musicSwitch{DataKey::MUSIC};
Saved<bool> soundSwitch{DataKey::SOUND};
Saved<bool> vibrationSwitch{DataKey::VIBRATION};

bool PassesThrottle(std::string_view clip, bool loop) {
    const auto interval = m_durationConfig.find(clip);
    // Only a throttled name's last play time is ever read, so the others' is not kept.
    if (interval == m_durationConfig.end()) return true;
    const auto last = state.m_duration.find(clip);
    if (!loop && last != state.m_duration.end() && Time::now() - last->second < interval->second) return false;
    state.m_duration[interval->first] = Time::now();
    return true;
}

// The list is what keeps an effect's player alive, so dropping an ended one here is a one-shot removing itself once
// it has played, done for all of them each frame and at each play rather than by each sound's own timed check; a
// list that kept them until the next switch would hold every effect played since.
void DropEndedSounds() {
    std::erase_if(state.m_sounds, [](const auto& sound) { return !sound->isPlaying(); });
}

template <typename Function>
void ForEachSound(Function function) {
    if (state.m_music) function(*state.m_music);
    for (const auto& sound : state.m_sounds) function(*sound);
}

}  // namespace

Sound::operator bool() const {
    const auto helper = m_helper.lock();
    return helper && helper->isPlaying();
}

float Sound::volume() const {
    const auto helper = m_helper.lock();
    return helper ? helper->volume() : 0;
}

void Sound::Stop() {
    if (const auto helper = m_helper.lock()) helper->Stop();
}

Sound SoundManager::PlaySound(std::string_view clip, bool loop, bool battleSound, bool music, bool unpause) {
    // An empty name is music the data left unset: played, it would stop the tune that plays for silence.
    if (music && clip.empty()) return {};
    if (!music && !PassesThrottle(clip, loop)) return {};

    if (music) {
        state.m_music.reset();
    } else {
        DropEndedSounds();
    }
    const bool switchedOn = music ? IsMusicOn() && !state.m_hushed : IsSoundOn();
    const float fullVolume = battleSound ? MainModel::battleVolume : 1;
    const auto helper = std::make_shared<AudioHelper>();
    // The volume and the pause setting go in with the start: set after it, the mixer could already play a moment of a
    // sound that the player switched off.
    helper->Play(clip, {.loop = loop, .volume = switchedOn ? fullVolume : 0, .ignorePause = unpause}, battleSound);
    if (music) {
        state.m_music = helper;
    } else {
        state.m_sounds.push_back(helper);
    }
    return Sound(helper);
}

bool SoundManager::IsMusicOn() {
    return musicSwitch();
}

bool SoundManager::IsSoundOn() {
    return soundSwitch();
}

bool SoundManager::IsVibrateOn() {
    return vibrationSwitch();
}

void SoundManager::MuteMusic(bool mute) {
    musicSwitch.Set(!mute);
    HushMusic(state.m_hushed);
}

void SoundManager::HushMusic(bool hush) {
    state.m_hushed = hush;
    if (state.m_music) state.m_music->SetVolume(hush || !IsMusicOn() ? 0 : MainModel::battleVolume);
}

void SoundManager::MuteSound(bool mute) {
    soundSwitch.Set(!mute);
    for (const auto& sound : state.m_sounds) sound->SetVolume(mute ? 0 : MainModel::battleVolume);
}

void SoundManager::MuteVibrate(bool mute) {
    vibrationSwitch.Set(!mute);
}

// One listener for every sound in play: a sound is a plain object with no listeners of its own, and the player
// holds them all.
void SoundManager::Wake() {
    GameController::adjustBattleVolumeEvent.Subscribe(
        [] { ForEachSound([](AudioHelper& sound) { sound.OnBattleVolumeChanged(MainModel::battleVolume); }); });
}

void SoundManager::Update(float deltaTime) {
    DropEndedSounds();
    ForEachSound([deltaTime](AudioHelper& sound) { sound.Update(deltaTime); });
}

size_t SoundManager::heldEffectCount() {
    return state.m_sounds.size();
}
