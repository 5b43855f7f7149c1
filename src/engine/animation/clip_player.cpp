#include "engine/animation/clip_player.h"

#include "engine/assets/data_files.h"
#include "engine/render/canvas.h"
#include "engine/skeleton/skeleton.h"
#include "engine/time/time.h"

REGISTER_COMPONENT(ClipPlayer);

namespace {

// The last of the keys that has come by that time.
template <typename Key>
const Key* KeyAt(const std::vector<Key>& keys, float time) {
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    return next == keys.begin() ? nullptr : &*std::prev(next);
}

Node* FindNode(Node& root, std::string_view pathOrName) {
    Node* found = root.Find(pathOrName);
    return found ? found : root.FindDescendant(pathOrName);
}

}  // namespace

void ClipPlayer::Bind(Binder& bind) {
    BIND(m_clip, autoplay, timeScale);
    BIND_ACTIONS(Play, PlayClip, Stop);
}

void ClipPlayer::OnEnable() {
    if (autoplay) Play();
}

void ClipPlayer::OnUpdate() {
    if (!playing() || timeScale <= 0) return;
    const uint32_t jumps = m_jumps;
    double left = Time::delta() * timeScale;
    while (m_jumps == jumps && playing() && activeAndEnabled()) {
        const auto cue = m_playhead.Advance(left);
        Apply();
        // No signal or end falls within this step; reading one would dereference nothing.
        if (!cue) return;
        if (cue->event) {
            Signal(*cue->event);
        } else {
            completeEvent.Raise();
        }
    }
}

void ClipPlayer::Play() {
    // With no clip named there is nothing to play; looking up a clip of no name would throw for a missing file.
    if (m_clip.empty()) return;
    const ClipData& clip = ClipData::Get(m_clip);
    if (&clip != m_data) {
        Stop();
        FindTargets(clip);
    }
    m_playhead = Playhead(clip.timing, clip.loop);
    m_paused = false;
    for (Target& target : m_targets) target.lastCue = nullptr;
    SetTime(0);
}

void ClipPlayer::PlayClip(const std::string& name) {
    m_clip = name;
    Play();
}

void ClipPlayer::Stop() {
    m_playhead = {};
    ++m_jumps;
    for (size_t i = 0; i < m_targets.size(); ++i) {
        if (m_targets[i].node) ApplyPose(m_data->tracks[i], m_targets[i], {});
    }
    m_targets.clear();
    m_data = nullptr;
}

void ClipPlayer::SetTime(float time) {
    ++m_jumps;
    m_playhead.Seek(time);
    Apply();
}

std::optional<float> ClipPlayer::TimeOf(std::string_view name) const {
    // With no clip named there is nothing to find; looking up a clip of no name would throw for a missing file.
    if (m_clip.empty()) return std::nullopt;
    const ClipData& clip = ClipData::Get(m_clip);
    if (const auto marker = clip.markers.find(name); marker != clip.markers.end()) return marker->second;
    const auto event = std::ranges::find(clip.timing.events, name, &Timing::Moment::name);
    return event == clip.timing.events.end() ? std::nullopt : std::optional(event->time);
}

std::vector<std::string> ClipPlayer::MissingNames() const {
    std::vector<std::string> missing;
    // With no clip named there are no tracks; looking up a clip of no name would throw for a missing file.
    if (m_clip.empty()) return missing;
    for (const ClipData::Track& track : ClipData::Get(m_clip).tracks) {
        if (!FindNode(node(), track.path)) missing.push_back(track.path);
    }
    return missing;
}

void ClipPlayer::FindTargets(const ClipData& clip) {
    std::vector<Target> targets;
    for (const ClipData::Track& track : clip.tracks) {
        Node* found = FindNode(node(), track.path);
        // Followed on, a track aimed at no node would be read through nothing as the clip starts, and crash the game.
        if (!found)
            throw DataError(fmt::format("clips/{}.json: {} has no node \"{}\"", m_clip, node().path(), track.path));

        CanvasGroup* group = found->Get<CanvasGroup>();
        if (track.fades && !group) group = &found->Add<CanvasGroup>();
        targets.push_back({found, group, {found->anchoredPosition(), found->rotation(), found->scale()}});
    }
    m_targets = std::move(targets);
    m_data = &clip;
}

// Showing a node runs other components' code, which may well restart or stop this player.
void ClipPlayer::Apply() {
    const uint32_t jumps = m_jumps;
    for (size_t i = 0; m_jumps == jumps && i < m_targets.size(); ++i) {
        const ClipData::Track& track = m_data->tracks[i];
        const Ref<Node> target = m_targets[i].node;
        // A node of the clip destroyed while it plays would be written through a reference to nothing.
        if (!target) continue;
        ApplyPose(track, m_targets[i], track.curves.At(time()));

        const auto* cue = KeyAt(track.skeletonCues, time());
        if (cue != std::exchange(m_targets[i].lastCue, cue) && cue) {
            if (auto* skeleton = target->GetInChildren<Skeleton>())
                skeleton->SetAnimation(0, cue->animation, cue->loop);
        }
        if (const auto* key = KeyAt(track.switches, time()); key && target) target->SetActive(key->active);
    }
}

void ClipPlayer::ApplyPose(const ClipData::Track& track, const Target& target, const Pose& pose) {
    if (track.moves) target.node->SetAnchoredPosition(target.rest.offset + pose.offset);
    if (track.turns) target.node->SetRotation(target.rest.rotation + pose.rotation);
    if (track.scales) target.node->SetScale(target.rest.scale * pose.scale);
    if (track.fades && target.group) target.group->SetAlpha(pose.alpha);
}

void ClipPlayer::Signal(const std::string& event) {
    namedEvent.Raise(event);
    // A handler of the signal may have destroyed this player, and its node with it.
    if (destroyed()) return;
    for (Node* receiver = &node(); receiver && !receiver->SendMessage(event);) receiver = receiver->parent();
}
