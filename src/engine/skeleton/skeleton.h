#pragma once

#include <array>
#include <functional>
#include <memory>

#include "engine/render/painted.h"
#include "engine/skeleton/puppet.h"

// One animation's turn on a track of a Skeleton.
class TrackEntry {
public:
    // Empty for an empty animation.
    std::string_view name() const { return m_name; }
    float time() const { return m_playhead.time(); }
    bool loops() const { return m_playhead.loops(); }

    float timeScale = 1;
    float mixDuration = 0;  // of the blend from what played before
    // Pictures switch rather than blend. This one's "show" keys count once its blend in has come this far, and
    // still count while the blend out of it is short of this.
    float attachmentThreshold = 0;
    std::function<void()> onComplete;  // at the end of every pass, before the skeleton's event

private:
    friend class Skeleton;

    Pose PoseOf(std::string_view bone, const Pose& under) const;
    void AdvanceMix(double seconds);

    std::string_view m_name;
    const SkeletonData::Animation* m_animation = nullptr;
    Playhead m_playhead;
    float m_mixTime = 0;
    std::shared_ptr<TrackEntry> m_mixingFrom;
    std::shared_ptr<TrackEntry> m_next;
};

// An animated cut-out figure, in the world or on a canvas, standing on its node's pivot. Time and callbacks run
// whether or not it is seen; the pose is worked out only for drawing.
class Skeleton : public Painted {
public:
    using Entry = std::shared_ptr<TrackEntry>;

    // Each gives the animation's name, but namedEvent the event's. An animation completes at the end of every pass.
    // No track entry comes with them: a handler that asks which animation runs reads it from the skeleton.
    Event<std::string> startEvent;
    Event<std::string> namedEvent;
    Event<std::string> completeEvent;

    void Bind(Binder& bind) override;
    void OnCreate() override;
    void OnUpdate() override;
    void Draw(DrawList& list) override;
    Rect localBounds() const override;

    // Another file of data/skeletons, in its default skins; an animation that it has too goes on playing.
    void SetSkeleton(std::string_view name);
    const std::string& skeletonName() const { return m_skeleton; }
    // Wears these skins together. Unknown ones are passed over with a warning.
    void SetSkins(std::vector<std::string> names);
    const std::vector<std::string>& skins() const { return m_skins; }
    bool HasSkin(std::string_view name) const;

    // Track 1 plays over track 0 wherever it has keys. The handle is never null; an unknown name gives a warning and
    // an entry that is not played.
    Entry SetAnimation(int track, std::string_view name, bool loop);
    // Follows what is on the track when that next completes.
    Entry AddAnimation(int track, std::string_view name, bool loop);
    // These fade the track out.
    Entry SetEmptyAnimation(int track, float mixDuration);
    Entry AddEmptyAnimation(int track, float mixDuration);
    void ClearTrack(int track);

    Entry current(int track = 0) const { return m_tracks.at(static_cast<size_t>(track)); }
    // Empty when nothing is on the track.
    std::string_view animationName(int track = 0) const;
    bool HasAnimation(std::string_view name) const;
    float DurationOf(std::string_view animation) const;

    void SetMix(std::string from, std::string to, float seconds);

    // Turns it white for a moment, as on a hit.
    void Flash(float seconds = 0.07f);

    Pose PoseOf(std::string_view bone) const;

    // The skins and the animation that its layout names and its skeleton lacks.
    std::vector<std::string> MissingNames() const;

    float timeScale = 1;
    float defaultMix = 0.08f;
    bool flipX = false;
    bool fit = false;  // scales and centres it within the node's rectangle

private:
    const SkeletonData* data() const;
    Entry MakeEntry(std::string_view name, bool loop, const TrackEntry* before) const;
    Entry Start(int track, Entry entry);
    Entry Queue(int track, Entry entry);
    void AdvanceTrack(int track, double seconds);
    Puppet& puppet() const;
    Affine placement() const;

    SkeletonName m_skeleton;
    std::vector<std::string> m_skins;
    std::string m_animation = "idle";
    bool m_loop = true;

    mutable const SkeletonData* m_data = nullptr;
    mutable std::optional<Puppet> m_puppet;
    std::array<Entry, 2> m_tracks;
    std::map<std::pair<std::string, std::string>, float> m_mixes;
    double m_flashEnd = 0;
};
