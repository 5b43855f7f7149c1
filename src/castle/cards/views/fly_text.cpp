#include "castle/cards/views/fly_text.h"

#include "engine/ui/widgets.h"

REGISTER_COMPONENT(FlyText);

namespace {
constexpr float SUB_TEXT_DROP = 75;
}

void FlyText::Bind(Binder& bind) {
    BIND(m_textFly, m_textFlyPosY, m_flyDuration, m_fadeDuration);
}

void FlyText::OnStart() {
    const float drop = subText ? SUB_TEXT_DROP : 0;
    Node& text = m_textFly->node();
    text.SetAnchoredPosition({0, -drop});
    mySequence = Tween::Sequence(this)
                     .Append(Tween::AnchorPosY(text, m_textFlyPosY - drop, m_flyDuration))
                     .Join(Tween::Fade(m_textFly, 0, m_fadeDuration))
                     .OnComplete(this, [this] { node().Destroy(); });
}

void FlyText::OnLateUpdate() {
    // Holds nothing upright here: a card turns by narrowing its body, which the text is not part of, never by turning.
    node().SetRotation(0);
}

void FlyText::OnDestroy() {
    mySequence.Kill();
}
