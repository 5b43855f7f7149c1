#pragma once

#include "engine/base/geometry.h"
#include "engine/render/texture.h"

#include <string>
#include <string_view>
#include <vector>

// The borders of a nine-slice sprite that do not stretch, in units.
struct Slice {
    float left = 0, top = 0, right = 0, bottom = 0;

    bool any() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
};

// The baked form of data/art/<name>.svg.
struct Sprite {
    std::string name;
    Vec2 size{0, 0};         // native size in units
    Vec2 pivot{0.5f, 0.5f};  // as a fraction of the size, from the bottom left
    Slice slice;
    Texture texture;

    // The native rectangle with the pivot at the origin.
    Rect bounds() const;
};

// The baked form of an SVG that is cut into pieces for a skeleton.
struct Figure {
    struct Piece {
        std::string id;
        std::string parent;  // another piece, or "root"
        Vec2 joint{0, 0};    // from the ground between the feet, y up
        Sprite sprite;       // its pivot is the joint; of size zero for a bare bone
    };

    std::vector<Piece> pieces;  // back to front
};

// The catalogue of baked art. It needs no display, and what it hands out lives for ever.
class Sprites {
public:
    // Null for an unknown name.
    static const Sprite* Find(std::string_view name);
    // A figure is also a plain sprite of the same name, whole and in its drawn pose.
    static const Figure* FindFigure(std::string_view name);
    // In order of name.
    static std::vector<const Sprite*> All();
};
