#pragma once

#include <functional>
#include <span>

#include "engine/render/draw_list.h"
#include "engine/skeleton/skeleton_data.h"

// The bones and pictures of some skins put together, ready to be posed and drawn.
class Puppet {
public:
    using Poser = std::function<Pose(std::string_view bone)>;

    Puppet() = default;
    // A later skin's piece replaces an earlier one's of the same id.
    explicit Puppet(std::span<const SkeletonData::Skin* const> skins);

    // Of the drawn pose, around the ground between the feet.
    const Rect& bounds() const { return m_bounds; }
    // The largest upright, centred placement of the drawn pose within an area.
    Affine FitInto(const Rect& area) const;

    void Draw(DrawList& list, const Poser& poser, const Paint& paint);

private:
    struct Bone {
        std::string_view id;
        std::string_view parentId;
        Vec2 rest{0, 0};                 // from the parent's joint
        const Sprite* sprite = nullptr;  // none for a bare bone
        size_t parent = 0;

        bool placed = false;
        Affine transform;
        float alpha = 1;
        bool hidden = false;
    };

    void Wear(const SkeletonData::Skin& skin);
    size_t IndexOf(std::string_view id) const;
    void PlaceAll(const Poser& poser);
    void Place(Bone& bone, const Poser& poser);

    std::vector<Bone> m_bones;  // the root, then back to front
    Rect m_bounds;
};
