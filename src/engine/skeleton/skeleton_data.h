#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/animation/animation.h"

struct Figure;
struct Sprite;

// A file of data/skeletons/: the skins that a figure can wear and the animations that move it.
struct SkeletonData {
    static constexpr const char* FOLDER = "skeletons";

    // All the pieces of one figure, or some of them.
    struct Skin {
        const Figure* figure = nullptr;
        std::vector<std::string> only;
        std::vector<std::string> except;

        void Read(const DataNode& in);
        bool Shows(const std::string& piece) const;
    };

    struct Animation {
        // A piece's picture switched on or off at a time, and held so until the next such key.
        struct Show {
            float time = 0;
            bool shown = true;
        };

        Timing timing;
        std::map<std::string, PoseCurves, std::less<>> bones;
        std::map<std::string, std::vector<Show>, std::less<>> shows;  // in order of time

        void Read(const DataNode& in);
        // What has no keys stays as in `under`.
        Pose PoseOf(std::string_view bone, float time, const Pose& under = {}) const;
        // Empty when it has no "show" keys for the piece; before the first key, as the first says.
        std::optional<bool> ShownOf(std::string_view bone, float time) const;
    };

    std::map<std::string, Skin, std::less<>> skins;
    std::vector<std::string> defaultSkins;
    std::map<std::string, Animation, std::less<>> animations;

    // Throws DataError.
    static const SkeletonData& Get(std::string_view name);
    void Read(const DataNode& in);
};
