/*
 * Merges the pieces of several skins into one list of bones, then poses and draws it from back to
 * front. The constructor merges skin after skin and measures the bounds once, from the unmoved
 * pose; Draw does not update them. Bones view ids and sprites inside the skins' figures, which
 * must outlive the puppet.
 */
#include "engine/skeleton/puppet.h"

#include <algorithm>

#include "engine/assets/sprite.h"

Puppet::Puppet(std::span<const SkeletonData::Skin* const> skins) : m_bones{{"root"}} {
    for (const SkeletonData::Skin* skin : skins) Wear(*skin);
    // Only now, since an insertion shifts the indexes. The root keeps parent 0, itself, which is
    // where Place stops climbing.
    for (Bone& bone : std::span(m_bones).subspan(1)) bone.parent = IndexOf(bone.parentId);

    PlaceAll([](std::string_view) { return Pose{}; });
    for (const Bone& bone : m_bones) {
        if (!bone.sprite) continue;
        const Rect piece = bone.transform.Apply(bone.sprite->bounds());
        m_bounds = m_bounds.empty() ? piece : m_bounds.Union(piece);
    }
}

Affine Puppet::FitInto(const Rect& area) const {
    if (m_bounds.empty()) return {};
    // An area of 200 by 100 and bounds of 50 by 50 give min(4, 2) = 2.
    const float scale = std::min(area.width() / m_bounds.width(), area.height() / m_bounds.height());
    return Affine::From(area.center() - m_bounds.center() * scale, 0, Vec2(scale));
}

void Puppet::Draw(DrawList& list, const Poser& poser, const Paint& paint) {
    PlaceAll(poser);
    const DrawList::State outer = list.state;
    for (const Bone& bone : m_bones) {
        if (!bone.sprite || bone.hidden) continue;
        list.state.transform = outer.transform * bone.transform;
        list.state.alpha = outer.alpha * bone.alpha;
        list.Quad(bone.sprite->texture, bone.sprite->bounds(), paint);
    }
    list.state = outer;
}

// Pieces that the skin leaves out still give bones, for other skins' pieces to hang on and to take their depth from.
void Puppet::Wear(const SkeletonData::Skin& skin) {
    const std::vector<Figure::Piece>& pieces = skin.figure->pieces;
    // Where the last piece went; a new one goes right after it. With root, body, head in the list,
    // a skin of body, cape, head puts the cape at index 2, between the two.
    size_t behind = 0;
    for (const Figure::Piece& piece : pieces) {
        const auto parent = std::ranges::find(pieces, piece.parent, &Figure::Piece::id);
        const bool shown = skin.Shows(piece.id);
        const Bone bone{piece.id, piece.parent, piece.joint - (parent == pieces.end() ? Vec2(0) : parent->joint),
                        shown && piece.sprite.size.x > 0 ? &piece.sprite : nullptr};

        const size_t index = IndexOf(piece.id);
        if (index == m_bones.size()) {
            m_bones.insert(m_bones.begin() + static_cast<ptrdiff_t>(++behind), bone);
        } else {
            if (shown) m_bones[index] = bone;
            behind = index;
        }
    }
}

size_t Puppet::IndexOf(std::string_view id) const {
    return static_cast<size_t>(std::ranges::find(m_bones, id, &Bone::id) - m_bones.begin());
}

void Puppet::PlaceAll(const Poser& poser) {
    for (Bone& bone : m_bones) bone.placed = false;
    for (Bone& bone : m_bones) Place(bone, poser);
}

void Puppet::Place(Bone& bone, const Poser& poser) {
    if (bone.placed) return;
    // Marked before the climb, so parents that form a loop end it instead of recursing without
    // end.
    bone.placed = true;

    const Pose pose = poser(bone.id);
    bone.transform = Affine::From(bone.rest + pose.offset, pose.rotation, pose.scale);
    bone.alpha = pose.alpha;
    bone.hidden = pose.hidden;

    Bone& parent = m_bones[bone.parent];
    if (&parent == &bone) return;
    Place(parent, poser);
    bone.transform = parent.transform * bone.transform;
    // Alpha carries down to children, hidden does not: a hidden arm still shows its hand.
    bone.alpha *= parent.alpha;
}
