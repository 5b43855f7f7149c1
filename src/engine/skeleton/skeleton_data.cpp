#include "engine/skeleton/skeleton_data.h"

#include <algorithm>

#include "engine/assets/asset_cache.h"
#include "engine/assets/sprite.h"

namespace {

using Cache = AssetCache<SkeletonData>;

constexpr int MAX_ANCESTORS = 8;

const DataCheck::Step check{Cache::CheckAll};
const DataCheck::Resolver names{AssetKind::Skeleton, Cache::Exists};

// The oldest ancestor goes first, so that each file overrides what it extends.
void ReadWithAncestors(SkeletonData& data, const DataNode& in, int depth) {
    if (in.Has("extends")) {
        const auto parent = in["extends"].As<std::string>();
        // Loading it would refuse a missing file as well, but only this names the skeleton that asked for it.
        in["extends"].Require(Cache::Exists(parent), "is not a skeleton");
        // A skeleton that reaches itself would be read for ever, until the stack overflowed and the game crashed.
        in["extends"].Require(depth < MAX_ANCESTORS, "extends itself");
        ReadWithAncestors(data, DataNode::Load(Cache::FileOf(parent)), depth + 1);
    }
    if (in.Has("skins")) {
        for (const auto& [name, skin] : in["skins"].members()) data.skins[name] = skin.As<SkeletonData::Skin>();
    }
    in.Optional("defaultSkins", data.defaultSkins);
    if (!in.Has("animations")) return;

    const auto animations = in["animations"].members();
    for (const auto& [name, animation] : animations) {
        if (!animation.isText()) data.animations[name] = animation.As<SkeletonData::Animation>();
    }
    for (const auto& [name, alias] : animations) {
        if (!alias.isText()) continue;
        const auto original = data.animations.find(alias.As<std::string>());
        // Copied from an animation that is none, the alias would be read past the table's end and crash the game.
        alias.Require(original != data.animations.end(), "is not an animation");
        data.animations[name] = original->second;
    }
}

}  // namespace

void SkeletonData::Skin::Read(const DataNode& in) {
    RequireKnownKeys(in, {"art", "only", "except"});
    figure = Sprites::FindFigure(in["art"].As<std::string>());
    // A worn skin's pieces are read from its figure, which would be read through nothing and crash the game.
    in["art"].Require(figure, "is not a figure cut into pieces");
    in.Optional("only", only);
    in.Optional("except", except);
}

bool SkeletonData::Skin::Shows(const std::string& piece) const {
    return (only.empty() || std::ranges::count(only, piece) > 0) && std::ranges::count(except, piece) == 0;
}

void SkeletonData::Animation::Read(const DataNode& in) {
    RequireKnownKeys(in, {"duration", "events", "bones"});
    timing.Read(in);
    if (!in.Has("bones")) return;
    for (const auto& [name, curves] : in["bones"].members()) {
        RequireKnownKeys(curves, {"x", "y", "rotate", "scale", "scaleX", "scaleY", "alpha", "show"});
        curves.To(bones[name]);
        if (!curves.Has("show")) continue;
        std::vector<Show>& keys = shows[name];
        for (const DataNode& key : curves["show"].items()) {
            const std::vector<DataNode> parts = key.items();
            // Both places are read, and a shorter key would read past its end.
            key.Require(parts.size() == 2, "must be [time, shown]");
            const Show show{parts[0].As<float>(), parts[1].As<bool>()};
            // The key in force is searched for by time in order: out of order, the piece would show or hide at the
            // wrong moment, and of two keys at one time the first would never be in force.
            key.Require(keys.empty() || show.time > keys.back().time, "must come after the key before it");
            keys.push_back(show);
        }
        // With no key, the look-up of the one in force would read the first of none and crash the game.
        curves["show"].Require(!keys.empty(), "needs a key");
    }
}

Pose SkeletonData::Animation::PoseOf(std::string_view bone, float time, const Pose& under) const {
    const auto curves = bones.find(bone);
    Pose pose = curves == bones.end() ? under : curves->second.At(time, under);
    if (const std::optional<bool> shown = ShownOf(bone, time)) pose.hidden = !*shown;
    return pose;
}

std::optional<bool> SkeletonData::Animation::ShownOf(std::string_view bone, float time) const {
    const auto keys = shows.find(bone);
    if (keys == shows.end()) return std::nullopt;
    const auto after = std::ranges::upper_bound(keys->second, time, {}, &Show::time);
    return (after == keys->second.begin() ? after : std::prev(after))->shown;
}

const SkeletonData& SkeletonData::Get(std::string_view name) {
    return Cache::Get(name);
}

void SkeletonData::Read(const DataNode& in) {
    ReadWithAncestors(*this, in, 0);
    if (defaultSkins.empty() && skins.contains("default")) defaultSkins = {"default"};
    for (const std::string& skin : defaultSkins) {
        // Worn by default, a skin that is not there would be left off, and the figure drawn without its pieces.
        in.Require(skins.contains(skin), fmt::format("lacks its default skin \"{}\"", skin));
    }
}
