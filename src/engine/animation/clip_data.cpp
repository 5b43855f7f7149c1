#include "engine/animation/clip_data.h"

#include "engine/assets/asset_cache.h"

namespace {

using Cache = AssetCache<ClipData>;

const DataCheck::Step check{Cache::CheckAll};
const DataCheck::Resolver names{AssetKind::Clip, Cache::Exists};

}  // namespace

void ClipData::Switch::Read(const DataNode& in) {
    const std::vector<DataNode> parts = in.items();
    // Both places are read, and a shorter key would read past its end.
    in.Require(parts.size() == 2, "must be [time, true or false]");
    parts[0].To(time);
    parts[1].To(active);
}

void ClipData::SkeletonCue::Read(const DataNode& in) {
    const std::vector<DataNode> parts = in.items();
    // The first two places are read, and a shorter key would read past its end.
    in.Require(parts.size() == 2 || parts.size() == 3, "must be [time, animation] or [time, animation, loop]");
    parts[0].To(time);
    parts[1].To(animation);
    if (parts.size() == 3) parts[2].To(loop);
}

void ClipData::Track::Read(const DataNode& in) {
    RequireKnownKeys(in, {"x", "y", "rotate", "scale", "scaleX", "scaleY", "alpha", "active", "animation"});
    curves.Read(in);
    moves = in.Has("x") || in.Has("y");
    turns = in.Has("rotate");
    scales = in.Has("scale") || in.Has("scaleX") || in.Has("scaleY");
    fades = in.Has("alpha");
    in.Optional("active", switches);
    in.Optional("animation", skeletonCues);
    // The key in force is searched for by time in order: out of order, the search would land on another key, and the
    // clip show or hide a node, or start an animation, at the wrong moment.
    in.Require(std::ranges::is_sorted(switches, {}, &Switch::time) &&
                   std::ranges::is_sorted(skeletonCues, {}, &SkeletonCue::time),
               "has keys that are out of order");
}

const ClipData& ClipData::Get(std::string_view name) {
    return Cache::Get(name);
}

void ClipData::Read(const DataNode& in) {
    RequireKnownKeys(in, {"duration", "loop", "events", "markers", "nodes"});
    timing.Read(in);
    in.Optional("loop", loop);
    if (in.Has("markers")) {
        for (const auto& [name, time] : in["markers"].members()) time.To(markers[name]);
    }
    if (!in.Has("nodes")) return;
    for (const auto& [path, track] : in["nodes"].members()) {
        tracks.push_back(track.As<Track>());
        tracks.back().path = path;
    }
}
