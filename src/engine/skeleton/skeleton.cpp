/*
 * Plays animations on two tracks and draws a puppet in the resulting pose. SetAnimation and
 * SetEmptyAnimation replace what is on a track through Start, while their Add counterparts line up
 * behind it through Queue. A replaced entry lives on as m_mixingFrom of its successor and may
 * itself still be blending, so entries form a chain that PoseOf and AdvanceMix walk recursively.
 * OnUpdate moves time and raises events; Draw only reads the pose, bone by bone. The skeleton data
 * and the puppet are looked up on first use, and SetSkeleton drops both.
 */
#include "engine/skeleton/skeleton.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/time/time.h"

REGISTER_COMPONENT(Skeleton);
REGISTER_TAG("skeleton", Skeleton);

namespace {

constexpr float FLASH_STRENGTH = 0.85f;

}  // namespace

Pose TrackEntry::PoseOf(std::string_view bone, const Pose& under) const {
    const Pose pose = m_animation ? m_animation->PoseOf(bone, time(), under) : under;
    // A mixDuration of 0 returns here too, so the division below has a divisor above 0.
    if (!m_mixingFrom || m_mixTime >= mixDuration) return pose;

    const float weight = m_mixTime / mixDuration;
    const Pose before = m_mixingFrom->PoseOf(bone, under);
    Pose mixed = Pose::Mix(before, pose, weight);
    // Hidden switches instead of blending. With both thresholds at 0, the old entry's state stops
    // counting at once and the new one's keys hold from the start; with the old one's at 0.5, its
    // state lasts until half the blend is done.
    mixed.hidden = weight < m_mixingFrom->attachmentThreshold ? before.hidden : under.hidden;
    const std::optional<bool> shown = m_animation ? m_animation->ShownOf(bone, time()) : std::nullopt;
    if (shown && weight >= attachmentThreshold) mixed.hidden = !*shown;
    return mixed;
}

// What is being blended out plays on, but without its callbacks.
void TrackEntry::AdvanceMix(double seconds) {
    // Not scaled by the entry's own timeScale, so an animation paused with 0 still blends in.
    m_mixTime += static_cast<float>(seconds);
    if (m_mixTime >= mixDuration) m_mixingFrom.reset();
    if (!m_mixingFrom) return;

    m_mixingFrom->AdvanceMix(seconds);
    for (double left = seconds * m_mixingFrom->timeScale; m_mixingFrom->m_playhead.Advance(left);) continue;
}

void Skeleton::Bind(Binder& bind) {
    Painted::Bind(bind);
    BIND(m_skeleton, m_skins, m_animation, m_loop, timeScale, defaultMix, flipX, fit);
}

void Skeleton::OnCreate() {
    if (!current() && HasAnimation(m_animation)) SetAnimation(0, m_animation, m_loop);
}

void Skeleton::OnUpdate() {
    for (int track = 0; track < std::ssize(m_tracks); ++track) AdvanceTrack(track, Time::delta() * timeScale);
}

void Skeleton::Draw(DrawList& list) {
    list.state.transform = list.state.transform * placement();
    // A pose may reach well beyond the way the figure was drawn.
    const Rect& bounds = puppet().bounds();
    if (!list.IsVisible(Rect::Around(bounds.center(), bounds.size() * 3.0f))) return;

    Paint look = paint();
    if (Time::now() < m_flashEnd) look.flash = FLASH_STRENGTH;
    puppet().Draw(list, [this](std::string_view bone) { return PoseOf(bone); }, look);
}

// Taken from the drawn pose, so it stays put while animations move the bones.
Rect Skeleton::localBounds() const {
    return placement().Apply(puppet().bounds());
}

void Skeleton::SetSkeleton(std::string_view name) {
    if (name == m_skeleton) return;
    // Held here because clearing the tracks below would release the entry whose name and loop flag
    // are still needed.
    const Entry playing = current();
    m_skeleton = SkeletonName(name);
    m_data = nullptr;
    m_tracks = {};
    SetSkins({});
    if (playing && HasAnimation(playing->name())) {
        SetAnimation(0, playing->name(), playing->loops());
    } else if (HasAnimation(m_animation)) {
        SetAnimation(0, m_animation, m_loop);
    }
}

void Skeleton::SetSkins(std::vector<std::string> names) {
    m_skins = std::move(names);
    m_puppet.reset();
}

bool Skeleton::HasSkin(std::string_view name) const {
    return data() && data()->skins.contains(name);
}

Skeleton::Entry Skeleton::SetAnimation(int track, std::string_view name, bool loop) {
    const Entry entry = MakeEntry(name, loop, current(track).get());
    // An unknown name leaves the track as it was; the caller gets a handle that nothing advances.
    return entry->m_animation ? Start(track, entry) : entry;
}

Skeleton::Entry Skeleton::AddAnimation(int track, std::string_view name, bool loop) {
    const TrackEntry* last = current(track).get();
    while (last && last->m_next) last = last->m_next.get();
    const Entry entry = MakeEntry(name, loop, last);
    return entry->m_animation ? Queue(track, entry) : entry;
}

Skeleton::Entry Skeleton::SetEmptyAnimation(int track, float mixDuration) {
    // Without an animation, PoseOf gives the pose beneath, so the blend fades what was playing
    // into that. Afterwards the entry stays on the track, with an empty name.
    const auto entry = std::make_shared<TrackEntry>();
    entry->mixDuration = mixDuration;
    return Start(track, entry);
}

Skeleton::Entry Skeleton::AddEmptyAnimation(int track, float mixDuration) {
    const auto entry = std::make_shared<TrackEntry>();
    entry->mixDuration = mixDuration;
    return Queue(track, entry);
}

void Skeleton::ClearTrack(int track) {
    m_tracks.at(static_cast<size_t>(track)).reset();
}

std::string_view Skeleton::animationName(int track) const {
    return current(track) ? current(track)->name() : "";
}

bool Skeleton::HasAnimation(std::string_view name) const {
    return data() && data()->animations.contains(name);
}

float Skeleton::DurationOf(std::string_view animation) const {
    return HasAnimation(animation) ? data()->animations.find(animation)->second.timing.duration : 0;
}

void Skeleton::SetMix(std::string from, std::string to, float seconds) {
    m_mixes[{std::move(from), std::move(to)}] = seconds;
}

void Skeleton::Flash(float seconds) {
    m_flashEnd = Time::now() + seconds;
}

Pose Skeleton::PoseOf(std::string_view bone) const {
    Pose pose;
    // Each track builds on the result of those before it, so a bone without keys on track 1 keeps
    // track 0's pose.
    for (const Entry& entry : m_tracks) {
        if (entry) pose = entry->PoseOf(bone, pose);
    }
    return pose;
}

std::vector<std::string> Skeleton::MissingNames() const {
    std::vector<std::string> missing;
    if (!data()) return missing;
    std::ranges::copy_if(m_skins, std::back_inserter(missing), [this](const auto& skin) { return !HasSkin(skin); });
    // "idle" is only what it plays when the layout says nothing.
    if (!m_animation.empty() && m_animation != "idle" && !HasAnimation(m_animation)) missing.push_back(m_animation);
    return missing;
}

// Looked up on first use, because other components may call before this one is created.
const SkeletonData* Skeleton::data() const {
    if (!m_data && !m_skeleton.empty()) m_data = &SkeletonData::Get(m_skeleton);
    return m_data;
}

Skeleton::Entry Skeleton::MakeEntry(std::string_view name, bool loop, const TrackEntry* before) const {
    const auto entry = std::make_shared<TrackEntry>();
    if (!HasAnimation(name)) {
        Log::Warning("The skeleton \"{}\" has no animation \"{}\"", m_skeleton, name);
        return entry;
    }
    const auto& [ownName, animation] = *data()->animations.find(name);
    entry->m_name = ownName;
    entry->m_animation = &animation;
    entry->m_playhead = Playhead(animation.timing, loop);

    const auto mix = before ? m_mixes.find({std::string(before->name()), ownName}) : m_mixes.end();
    entry->mixDuration = mix == m_mixes.end() ? defaultMix : mix->second;
    return entry;
}

Skeleton::Entry Skeleton::Start(int track, Entry entry) {
    Entry before = std::exchange(m_tracks.at(static_cast<size_t>(track)), entry);
    // Drops the queue behind the old entry. When its own follower takes over, this also keeps the
    // two from owning each other through m_next and m_mixingFrom.
    if (before) before->m_next.reset();
    // One that never got to play is left out of the blend, which would otherwise grow without end while time stands.
    entry->m_mixingFrom = before && before->m_mixTime == 0 ? before->m_mixingFrom : before;
    // Raised last, so a handler finds the new entry on the track and may replace it.
    if (entry->m_animation) startEvent.Raise(std::string(entry->name()));
    return entry;
}

Skeleton::Entry Skeleton::Queue(int track, Entry entry) {
    Entry last = current(track);
    // An entry that has finished with nothing waiting will not complete again, so a follower put
    // behind it would wait for ever.
    if (!last || (last->m_playhead.finished() && !last->m_next)) return Start(track, entry);
    while (last->m_next) last = last->m_next;
    return last->m_next = entry;
}

// Any callback may change the track or put the figure away, which ends the step.
void Skeleton::AdvanceTrack(int track, double seconds) {
    const Entry entry = current(track);
    if (!entry || !(seconds > 0)) return;
    const auto stillPlaying = [&] { return activeAndEnabled() && current(track) == entry; };

    // Endless time would never be used up.
    double left = seconds * entry->timeScale;
    if (!std::isfinite(left)) return;
    entry->AdvanceMix(seconds);
    // Catches a follower left waiting when a callback put the figure away in the step that
    // finished this entry.
    bool passEnded = entry->m_playhead.finished();
    while (entry->timeScale > 0 && stillPlaying()) {
        const auto cue = entry->m_playhead.Advance(left);
        if (!cue) break;
        if (cue->event) {
            namedEvent.Raise(*cue->event);
            continue;
        }
        // Called through a copy, as the callback may assign a new onComplete while the old one
        // runs.
        if (const auto onComplete = entry->onComplete) onComplete();
        completeEvent.Raise(std::string(entry->name()));
        passEnded = true;
        // A looping entry gives way here at the end of its pass; the time left over is not handed
        // to the follower.
        if (entry->m_next) break;
    }
    if (passEnded && entry->m_next && stillPlaying()) Start(track, entry->m_next);
}

Puppet& Skeleton::puppet() const {
    if (m_puppet) return *m_puppet;
    std::vector<const SkeletonData::Skin*> worn;
    if (data()) {
        for (const std::string& name : m_skins.empty() ? data()->defaultSkins : m_skins) {
            if (HasSkin(name)) {
                worn.push_back(&data()->skins.at(name));
            } else if (!name.empty()) {
                Log::Warning("The skeleton \"{}\" has no skin \"{}\"", m_skeleton, name);
            }
        }
    }
    return m_puppet.emplace(worn);
}

Affine Skeleton::placement() const {
    const Affine fitted = fit ? puppet().FitInto(node().rect()) : Affine{};
    // Mirrors around x = 0, or when fitted around the rectangle's centre: with the centre at 100,
    // x = 70 goes to 200 - 70 = 130.
    return flipX ? Affine::From({fit ? 2 * node().rect().center().x : 0, 0}, 0, {-1, 1}) * fitted : fitted;
}
