#include "engine/audio/audio.h"

#include <algorithm>
#include <array>
#include <set>
#include <span>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/base/log.h"
#include "engine/base/restart.h"

namespace {

// The device plays a little behind the frame clock; a slot whose voice has ended is simply left to run out.
struct Slot {
    uint64_t id = 0;
    uint64_t lastId = 0;
    const AudioClip* clip = nullptr;
    Audio::Options options;
    float secondsLeft = 0;
};

// One slot per channel, and a last one for the stream.
constinit std::array<Slot, Audio::MAX_VOICES + 1> slots;
uint64_t nextId = 1;
bool allPaused = false;
std::unique_ptr<AudioDevice> device;

int ChannelOf(const Slot& slot) {
    return &slot == &slots.back() ? AudioDevice::STREAM : static_cast<int>(&slot - slots.data());
}

bool IsPaused(const Slot& slot) {
    return allPaused && !slot.options.ignorePause;
}

Slot* SlotOf(uint64_t id) {
    const auto found = std::ranges::find(slots, id, &Slot::id);
    return id == 0 || found == slots.end() ? nullptr : &*found;
}

void Silence(Slot& slot) {
    if (device && slot.id != 0) device->Stop(ChannelOf(slot));
    slot.id = 0;
}

template <typename Predicate>
Slot* OldestEffect(Predicate matches) {
    Slot* oldest = nullptr;
    for (Slot& slot : std::span(slots).first(Audio::MAX_VOICES)) {
        if (matches(slot) && (!oldest || slot.lastId < oldest->lastId)) oldest = &slot;
    }
    return oldest;
}

Slot* ChooseSlot(const AudioClip& clip) {
    // A streamed piece has the one stream channel, so a new one replaces the old instead of playing over it.
    if (clip.streamed) return &slots.back();
    const auto playsOnce = [](const Slot& slot) { return slot.id != 0 && !slot.options.loop; };
    const auto isTwin = [&](const Slot& slot) { return playsOnce(slot) && slot.clip == &clip; };
    // A burst of one sound, such as coins landing, would else take every voice and cut off all the others.
    if (std::ranges::count_if(slots, isTwin) >= Audio::MAX_VOICES_OF_ONE_CLIP) return OldestEffect(isTwin);
    Slot* idle = OldestEffect([](const Slot& slot) { return slot.id == 0; });
    return idle ? idle : OldestEffect(playsOnce);
}

const OnRestart reset{[] {
    std::ranges::for_each(slots, Silence);
    allPaused = false;
}};

}  // namespace

bool Voice::isPlaying() const {
    return SlotOf(m_id) != nullptr;
}

float Voice::volume() const {
    const Slot* slot = SlotOf(m_id);
    return slot ? slot->options.volume : 0;
}

void Voice::SetVolume(float volume) {
    Slot* slot = SlotOf(m_id);
    // A voice that has ended has no slot; setting its volume would write through nothing.
    if (!slot) return;
    slot->options.volume = std::clamp(volume, 0.0f, 1.0f);
    if (device) device->SetVolume(ChannelOf(*slot), slot->options.volume);
}

void Voice::Stop() {
    if (Slot* slot = SlotOf(m_id)) Silence(*slot);
}

Audio::Output::Output() {
    if (!device) device = AudioDevice::Open(MAX_VOICES);
}

Audio::Output::~Output() {
    std::ranges::for_each(slots, Silence);
    device.reset();
}

Voice Audio::Play(std::string_view name, const Options& options) {
    const AudioClip* clip = AudioClip::Find(name);
    if (!clip) {
        // An unset clip (a skill with none) is silence by design; only a name with no sound is worth a warning.
        static std::set<std::string> reported;
        if (!name.empty() && reported.emplace(name).second) Log::Warning("Audio - There is no sound \"{}\"", name);
        return {};
    }
    Slot* slot = ChooseSlot(*clip);
    // Every voice holds a looping sound, which is never cut; the sound is dropped rather than written through nothing.
    if (!slot) return {};

    const uint64_t id = nextId++;
    *slot = {.id = id, .lastId = id, .clip = clip, .options = options, .secondsLeft = clip->seconds};
    slot->options.volume = std::clamp(options.volume, 0.0f, 1.0f);
    if (device) {
        device->Start(ChannelOf(*slot), *clip, options.loop, slot->options.volume);
        device->SetPaused(ChannelOf(*slot), IsPaused(*slot));
    }
    return Voice(id);
}

void Audio::SetPaused(bool paused) {
    allPaused = paused;
    for (const Slot& slot : slots) {
        if (device && slot.id != 0) device->SetPaused(ChannelOf(slot), IsPaused(slot));
    }
}

void Audio::Update(float realSeconds) {
    for (Slot& slot : slots) {
        // A looping sound would be taken for ended after one pass of its clip, a paused one while it waits.
        if (slot.id == 0 || slot.options.loop || IsPaused(slot)) continue;
        slot.secondsLeft -= realSeconds;
        if (slot.secondsLeft <= 0) slot.id = 0;
    }
}
