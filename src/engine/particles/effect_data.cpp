#include "engine/particles/effect_data.h"

#include <cmath>

#include "engine/assets/asset_cache.h"
#include "engine/assets/sprite.h"
#include "engine/random/random.h"
#include "engine/render/draw_list.h"

namespace {

using Cache = AssetCache<EffectData>;

const DataCheck::Step check{Cache::CheckAll};
const DataCheck::Resolver names{AssetKind::Effect, Cache::Exists};

// Without an alpha curve a particle fades over the last part of its life.
constexpr float FADE_SHARE = 0.4f;

}  // namespace

void Spread::Read(const DataNode& in) {
    const Vec2 ends = in.isNumber() ? Vec2(in.As<float>()) : in.As<Vec2>();
    // Picks would fall in the same range either way round, but the checks below hold the low end: a life of [1, -1]
    // would pass them and be drawn at 0 or less.
    in.Require(ends.x <= ends.y, "must be [low, high]");
    low = ends.x;
    high = ends.y;
}

float Spread::Pick(RandomGenerator& random) const {
    return low + (high - low) * static_cast<float>(random.Value());
}

void Emitter::Read(const DataNode& in) {
    RequireKnownKeys(in, {"sprite", "delay", "burst",   "rate",   "life",  "offset", "area",     "radius",
                          "angle",  "speed", "gravity", "drag",   "world", "size",   "rotation", "spin",
                          "align",  "scale", "scaleX",  "scaleY", "alpha", "colors", "endColor", "additive"});
    sprite = Sprites::Find(in["sprite"].As<std::string>());
    // Every particle is sized and drawn from its sprite, which would be read through nothing and crash the game.
    in["sprite"].Require(sprite, "is not a sprite");

    in.Optional("delay", delay);
    in.Optional("burst", burst);
    in.Optional("rate", rate);
    in.Optional("life", life);
    // With neither, the emitter would never give a particle; a negative burst would hold back the stream's first
    // births, and a negative rate give none of them.
    in.Require(burst >= 0 && rate >= 0 && (burst > 0 || rate > 0), "needs a burst or a rate");
    // A particle's progress divides its age by its life, which at 0 would divide by zero; a delay below 0 would put
    // births before the pass began, so its first particles would show already partway through their lives.
    in.Require(life.low > 0 && delay >= 0, "needs a life above 0 and no negative delay");

    in.Optional("offset", offset);
    in.Optional("area", area);
    in.Optional("radius", radius);
    in.Optional("angle", angle);
    in.Optional("speed", speed);
    in.Optional("gravity", gravity);
    in.Optional("drag", drag);
    in.Optional("world", world);

    size = in.Get("size", Spread{sprite->size.x, sprite->size.x});
    in.Optional("rotation", rotation);
    in.Optional("spin", spin);
    in.Optional("align", align);
    in.Optional("scale", scale);
    in.Optional("scaleX", scaleX);
    in.Optional("scaleY", scaleY);
    in.Optional("alpha", alpha);
    in.Optional("colors", colors);
    // A particle takes its colour by a remainder of their count, which with none would divide by zero.
    in.Require(!colors.empty(), "needs a colour");
    in.Optional("endColor", endColor);
    in.Optional("additive", additive);
}

std::optional<float> Emitter::BirthTime(int number, float duration) const {
    if (number < burst) return delay;
    if (rate <= 0) return std::nullopt;
    const float time = delay + static_cast<float>(number - burst) / rate;
    return time < duration ? std::optional(time) : std::nullopt;
}

void Emitter::DrawParticle(DrawList& list, uint64_t seed, float age, float startRotation, Color tint) const {
    RandomGenerator random(seed);
    const float progress = age / life.Pick(random);
    if (progress >= 1) return;

    const Vec2 direction = Rotated({1, 0}, angle.Pick(random));
    const Vec2 inArea{random.Range(-0.5f, 0.5f), random.Range(-0.5f, 0.5f)};
    const Vec2 start = offset + inArea * area + direction * radius.Pick(random);
    const Vec2 launch = direction * speed.Pick(random);
    const float slowing = std::exp(-drag * age);
    const Vec2 position = start + launch * (drag > 0 ? (1 - slowing) / drag : age) + gravity * (age * age / 2);

    float degrees = startRotation + rotation.Pick(random);
    degrees += spin.Pick(random) * age;
    if (align) degrees += AngleOf(launch * slowing + gravity * age + direction * 0.001f);
    const Vec2 stretch = Vec2(scaleX.At(progress, 1), scaleY.At(progress, 1)) * scale.At(progress, 1) *
                         size.Pick(random) / sprite->size.x;

    Color color = colors[random.Next() % colors.size()];
    if (endColor) color = color + (*endColor - color) * progress;
    color.a *= alpha.At(progress, std::min(1.0f, (1 - progress) / FADE_SHARE));

    const Affine outer = list.state.transform;
    list.state.transform = outer * Affine::From(position, degrees, stretch);
    list.Quad(sprite->texture, sprite->bounds(), {color * tint, additive});
    list.state.transform = outer;
}

const EffectData& EffectData::Get(std::string_view name) {
    return Cache::Get(name);
}

void EffectData::Read(const DataNode& in) {
    RequireKnownKeys(in, {"duration", "loop", "emitters"});
    in.Optional("loop", loop);
    in.Field("emitters", emitters);
    for (const Emitter& emitter : emitters) duration = std::max(duration, emitter.delay + 0.01f);

    const float needed = duration;
    in.Optional("duration", duration);
    // Looped at a length of 0, each pass would add no time and the loop over passes never end.
    in.Require(duration > 0, "needs a duration above 0");
    for (const Emitter& emitter : emitters) {
        // A pass ends at the duration, before an emitter whose delay reaches it would ever give a particle.
        in.Require(emitter.delay < duration, fmt::format("needs a duration of {} for its delays", needed));
    }
}
