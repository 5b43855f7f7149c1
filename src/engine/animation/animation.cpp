#include "engine/animation/animation.h"

#include <algorithm>

#include "engine/assets/data_node.h"

Pose Pose::Mix(const Pose& from, const Pose& to, float weight) {
    return {glm::mix(from.offset, to.offset, weight),
            from.rotation + std::remainder(to.rotation - from.rotation, 360.0f) * weight,
            glm::mix(from.scale, to.scale, weight), glm::mix(from.alpha, to.alpha, weight), to.hidden};
}

void PoseCurves::Read(const DataNode& in) {
    in.Optional("x", x);
    in.Optional("y", y);
    in.Optional("rotate", rotate);
    in.Optional("scale", scaleX);
    in.Optional("scale", scaleY);
    in.Optional("scaleX", scaleX);
    in.Optional("scaleY", scaleY);
    in.Optional("alpha", alpha);
}

Pose PoseCurves::At(float time, const Pose& under) const {
    return {{x.At(time, under.offset.x), y.At(time, under.offset.y)},
            rotate.At(time, under.rotation),
            {scaleX.At(time, under.scale.x), scaleY.At(time, under.scale.y)},
            alpha.At(time, under.alpha),
            under.hidden};
}

void Timing::Read(const DataNode& in) {
    in.Field("duration", duration);
    // Looped at a length of 0, each pass would use up no time, and the playhead's loop over the frame would never end.
    in["duration"].Require(duration > 0, "must be above 0");
    if (!in.Has("events")) return;

    for (const DataNode& item : in["events"].items()) {
        const std::vector<DataNode> parts = item.items();
        // The name is read from the second place, which a shorter entry would read past.
        item.Require(parts.size() == 2, "must be [time, name]");
        const auto time = parts[0].As<float>();
        // The playhead runs to each event in turn: one past the end would carry it beyond the end, holding off the
        // animation's finish, and one before 0 would set its time back before the start.
        item.Require(time >= 0 && time <= duration, "lies outside the duration");
        events.insert(std::ranges::upper_bound(events, time, {}, &Moment::time), {time, parts[1].As<std::string>()});
    }
}

std::optional<Playhead::Cue> Playhead::Advance(double& seconds) {
    if (finished()) return std::nullopt;

    const bool eventAhead = m_nextEvent < m_timing->events.size();
    const double cueTime = eventAhead ? m_timing->events[m_nextEvent].time : m_timing->duration;
    if (!(m_time + seconds >= cueTime)) {
        m_time += seconds;
        seconds = 0;
        return std::nullopt;
    }

    seconds = std::max(0.0, m_time + seconds - cueTime);
    m_time = cueTime;
    if (eventAhead) return Cue{&m_timing->events[m_nextEvent++].name};

    if (m_loop) {
        Seek(0);
    } else {
        m_finished = true;
    }
    return Cue{nullptr};
}

void Playhead::Seek(float time) {
    if (!m_timing) return;
    m_time = std::clamp(time, 0.0f, m_timing->duration);
    m_finished = false;
    m_nextEvent = 0;
    while (m_nextEvent < m_timing->events.size() && m_timing->events[m_nextEvent].time < m_time) ++m_nextEvent;
}
