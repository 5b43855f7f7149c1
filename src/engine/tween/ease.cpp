/*
 * Computes every curve from its In form alone. An Out form is the In form run backwards and turned
 * upside down, and an InOut form joins a half-sized In to a half-sized Out at the middle.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>

namespace {

constexpr float PI = std::numbers::pi_v<float>;

float BounceOut(float t) {
    // Four pieces of one parabola, 7.5625 being 2.75 squared; neighbouring pieces meet at the
    // height 1, where the bounce hits.
    const auto arc = [t](float middle, float floor) { return 7.5625f * std::pow(t - middle / 2.75f, 2.0f) + floor; };
    if (t < 1 / 2.75f) return arc(0, 0);
    if (t < 2 / 2.75f) return arc(1.5f, 0.75f);
    return t < 2.5f / 2.75f ? arc(2.25f, 0.9375f) : arc(2.625f, 0.984375f);
}

float EaseIn(Ease curve, float t) {
    switch (curve) {
        case Ease::InSine: return 1 - std::cos(t * PI / 2);
        case Ease::InQuad: return t * t;
        case Ease::InCubic: return t * t * t;
        case Ease::InQuart: return t * t * t * t;
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::InExpo: return std::exp2(10 * t - 10);
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::InBack: return t * t * (2.70158f * t - 1.70158f);
        case Ease::InElastic: return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * 2 * PI / 3);
        // Only InBounce gets here, as Eased handles Linear itself and passes In forms only.
        default: return 1 - BounceOut(1 - t);
    }
}

}  // namespace

float Eased(Ease ease, float progress) {
    // The ends are given exactly, because a curve may miss them: InExpo at 0 would be 2^-10.
    if (progress <= 0) return 0;
    if (progress >= 1) return 1;
    if (ease == Ease::Linear) return progress;

    // Relies on the order of the enumeration: OutQuad is 5, so its form is 1 and its In curve is
    // 4, InQuad.
    const int form = (static_cast<int>(ease) - 1) % 3;
    const auto curve = static_cast<Ease>(static_cast<int>(ease) - form);
    if (form == 0) return EaseIn(curve, progress);
    if (form == 1) return 1 - EaseIn(curve, 1 - progress);
    return progress < 0.5f ? EaseIn(curve, 2 * progress) / 2 : 1 - EaseIn(curve, 2 - 2 * progress) / 2;
}
