#pragma once

#include <map>

#include "engine/animation/animation.h"

// A file of data/clips/: keyframes for a node and the nodes below it.
struct ClipData {
    static constexpr const char* FOLDER = "clips";

    struct Switch {
        float time = 0;
        bool active = true;

        void Read(const DataNode& in);
    };

    // Sets an animation on the node's skeleton.
    struct SkeletonCue {
        float time = 0;
        std::string animation;
        bool loop = true;

        void Read(const DataNode& in);
    };

    struct Track {
        std::string path;
        PoseCurves curves;
        bool moves = false, turns = false, scales = false, fades = false;
        std::vector<Switch> switches;
        std::vector<SkeletonCue> skeletonCues;

        void Read(const DataNode& in);
    };

    Timing timing;
    bool loop = false;
    std::map<std::string, float, std::less<>> markers;
    std::vector<Track> tracks;

    // Throws DataError.
    static const ClipData& Get(std::string_view name);
    void Read(const DataNode& in);
};
