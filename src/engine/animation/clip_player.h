#pragma once

#include "engine/animation/clip_data.h"
#include "engine/scene/component.h"

class CanvasGroup;

// Plays a file of data/clips on its node and those below, relative to how they stood when a clip first moved them.
// With markers, pausing and seeking it is also the timeline of a cutscene.
class ClipPlayer : public Component {
public:
    // An event also calls the action of its name on the nearest component that has one, from this node outwards.
    Event<std::string> namedEvent;
    // At the end of every pass.
    Event<> completeEvent;

    void Bind(Binder& bind) override;
    void OnEnable() override;
    void OnUpdate() override;

    // Both start from the beginning.
    void Play();
    void PlayClip(const std::string& name);
    // Puts back what it moved.
    void Stop();
    void Pause() { m_paused = true; }
    void Resume() { m_paused = false; }
    bool playing() const { return !m_paused && !m_playhead.finished(); }

    float time() const { return m_playhead.time(); }
    // The events that are jumped over do not fire.
    void SetTime(float time);
    // Of a marker, or else of the first event of that name.
    std::optional<float> TimeOf(std::string_view name) const;

    // The nodes that its clip moves and its layout lacks.
    std::vector<std::string> MissingNames() const;

    bool autoplay = true;  // whenever it is enabled
    float timeScale = 1;

private:
    struct Target {
        Ref<Node> node;
        Ref<CanvasGroup> group;
        Pose rest;
        const ClipData::SkeletonCue* lastCue = nullptr;
    };

    void FindTargets(const ClipData& clip);
    void Apply();
    static void ApplyPose(const ClipData::Track& track, const Target& target, const Pose& pose);
    void Signal(const std::string& event);

    ClipName m_clip;
    const ClipData* m_data = nullptr;
    std::vector<Target> m_targets;  // one for each track
    Playhead m_playhead;
    bool m_paused = false;
    uint32_t m_jumps = 0;  // lets a step notice that a callback has moved the playhead
};
