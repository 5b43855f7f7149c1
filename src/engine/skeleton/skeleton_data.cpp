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
        in["extends"].Require(Cache::Exists(parent), "is not a skeleton");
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
        alias.Require(original != data.animations.end(), "is not an animation");
        data.animations[name] = original->second;
    }
}

}  // namespace

void SkeletonData::Skin::Read(const DataNode& in) {
    RequireKnownKeys(in, {"art", "only", "except"});
    figure = Sprites::FindFigure(in["art"].As<std::string>());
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
        RequireKnownKeys(curves, {"x", "y", "rotate", "scale", "scaleX", "scaleY", "alpha"});
        curves.To(bones[name]);
    }
}

Pose SkeletonData::Animation::PoseOf(std::string_view bone, float time, const Pose& under) const {
    const auto curves = bones.find(bone);
    return curves == bones.end() ? under : curves->second.At(time, under);
}

const SkeletonData& SkeletonData::Get(std::string_view name) {
    return Cache::Get(name);
}

void SkeletonData::Read(const DataNode& in) {
    ReadWithAncestors(*this, in, 0);
    if (defaultSkins.empty() && skins.contains("default")) defaultSkins = {"default"};
    for (const std::string& skin : defaultSkins) {
        in.Require(skins.contains(skin), fmt::format("lacks its default skin \"{}\"", skin));
    }
}
