#pragma once

#include <optional>
#include <vector>

#include "engine/animation/curve.h"
#include "engine/base/geometry.h"

class DrawList;
class RandomGenerator;
struct Sprite;

// A number, or [low, high] for one drawn at random.
struct Spread {
    float low = 0;
    float high = 0;

    void Read(const DataNode& in);
    float Pick(RandomGenerator& random) const;
};

// One kind of particle. Where a particle is follows from its seed and its age alone, so nothing is simulated and an
// effect that nobody sees costs next to nothing. docs/animation.md tells the fields.
struct Emitter {
    const Sprite* sprite = nullptr;
    float delay = 0;
    int burst = 0;
    float rate = 0;
    Spread life{0.5f, 0.5f};

    Vec2 offset{0, 0};
    Vec2 area{0, 0};
    Spread radius;
    Spread angle{0, 360};
    Spread speed;
    Vec2 gravity{0, 0};
    float drag = 0;
    bool world = false;

    Spread size;
    Spread rotation;
    Spread spin;
    bool align = false;
    Curve scale, scaleX, scaleY, alpha;
    std::vector<Color> colors{Color{}};
    std::optional<Color> endColor;
    bool additive = false;

    void Read(const DataNode& in);

    // When the particle of that number is born, from the start of a pass; none beyond the last.
    std::optional<float> BirthTime(int number, float duration) const;
    void DrawParticle(DrawList& list, uint64_t seed, float age, float startRotation, Color tint) const;
};

// A file of data/effects/.
struct EffectData {
    static constexpr const char* FOLDER = "effects";

    float duration = 0.1f;  // of one pass of emitting
    bool loop = false;
    std::vector<Emitter> emitters;  // back to front

    // Throws DataError.
    static const EffectData& Get(std::string_view name);
    void Read(const DataNode& in);
};
