#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/animation/curve.h"
#include "engine/base/geometry.h"

// How far a bone or a node is from the way it was drawn.
struct Pose {
    Vec2 offset{0, 0};
    float rotation = 0;
    Vec2 scale{1, 1};
    float alpha = 1;
    bool hidden = false;  // a piece of a skeleton whose picture is switched off; its children still show

    // What is hidden goes with `to`.
    static Pose Mix(const Pose& from, const Pose& to, float weight);
};

// The curves that move one bone or node.
struct PoseCurves {
    Curve x, y, rotate, scaleX, scaleY, alpha;

    void Read(const DataNode& in);
    // What has no keys stays as in `under`.
    Pose At(float time, const Pose& under = {}) const;
};

// A length of time with named moments: what skeleton animations, clips and timelines share.
struct Timing {
    struct Moment {
        float time = 0;
        std::string name;
    };

    float duration = 0;
    std::vector<Moment> events;  // in order of time

    void Read(const DataNode& in);
};

// A place in a Timing. It moves from one cue to the next, so that a long step misses none and the caller can stop
// after any of them.
class Playhead {
public:
    struct Cue {
        const std::string* event;  // null at the end of a pass
    };

    Playhead() = default;
    Playhead(const Timing& timing, bool loop) : m_timing(&timing), m_loop(loop && timing.duration > 0) {}

    // Uses up `seconds` as far as the next cue; none when they run out first.
    std::optional<Cue> Advance(double& seconds);
    // Events before that time are skipped; those at it and after it are still to come.
    void Seek(float time);

    float time() const { return static_cast<float>(m_time); }
    bool loops() const { return m_loop; }
    bool finished() const { return !m_timing || m_finished; }

private:
    const Timing* m_timing = nullptr;
    bool m_loop = false;
    bool m_finished = false;
    double m_time = 0;
    size_t m_nextEvent = 0;
};
