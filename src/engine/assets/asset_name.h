#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>

#include "engine/base/named_enum.h"

NAMED_ENUM(AssetKind, Sprite, Text, Sound, Layout, Skeleton, Effect, Clip);

// A string that names an asset. Read from a table or a layout, it is a reference that the data check follows.
// The empty name stands for none.
template <AssetKind Kind>
struct AssetName : std::string {
    static constexpr AssetKind KIND = Kind;

    AssetName() = default;
    AssetName(const char* name) : std::string(name) {}
    AssetName(std::string name) : std::string(std::move(name)) {}
    explicit AssetName(std::string_view name) : std::string(name) {}
};

using SpriteName = AssetName<AssetKind::Sprite>;
using TextKey = AssetName<AssetKind::Text>;
using SoundName = AssetName<AssetKind::Sound>;
using LayoutName = AssetName<AssetKind::Layout>;
using SkeletonName = AssetName<AssetKind::Skeleton>;
using EffectName = AssetName<AssetKind::Effect>;
using ClipName = AssetName<AssetKind::Clip>;

template <typename T>
concept NamesAsset = std::is_same_v<T, AssetName<T::KIND>>;

template <AssetKind Kind>
struct fmt::formatter<AssetName<Kind>> : fmt::formatter<std::string> {};
