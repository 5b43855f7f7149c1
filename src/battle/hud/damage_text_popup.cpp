#include "battle/hud/damage_text_popup.h"

#include "engine/random/random.h"
#include "engine/render/canvas.h"
#include "engine/tween/tween.h"
#include "engine/ui/label.h"

REGISTER_COMPONENT(DamageTextPopup);

namespace {

constexpr float CRITICAL_SCALE = 1.3f;
constexpr Vec2 SCATTER{76, 56};
constexpr float CRITICAL_LIFT = 90;

}  // namespace

void DamageTextPopup::Bind(Binder& bind) {
    BIND(m_text, m_body, m_burst, m_group, m_yMoveDistance);
}

void DamageTextPopup::SetUp(std::string text, bool isCrit) {
    m_text->SetText(std::move(text));
    m_text->SetColor(isCrit ? Color{1, 0, 0, 1} : Color{});
    m_group->SetAlpha(1);
    m_burst->SetActive(isCrit);
    m_body->SetScale(isCrit ? CRITICAL_SCALE : 1);

    // Numbers that land together would hide each other, and the foe.
    const float lift = SCATTER.y + (isCrit ? CRITICAL_LIFT : 0);
    m_body->SetAnchoredPosition(Vec2{0, lift} + Random::cosmetic().InsideUnitCircle() * SCATTER);
}

void DamageTextPopup::PlayEffect() {
    node().SetScale(0.85f);
    Tween::Sequence(&node())
        .Append(Tween::Scale(node(), 1, 0.15f).Ease(Ease::OutBack))
        .Append(Tween::Custom(&node(), 0.25f,
                              [this, from = 0.0f](float progress, bool first) mutable {
                                  if (first) from = node().localPosition().y;
                                  node().SetLocalPosition(
                                      {node().localPosition().x, from + m_yMoveDistance * progress});
                              })
                    .Ease(Ease::Linear))
        .Append(Tween::Fade(m_group, 0.2f, 0.1f))
        .OnComplete(this, [this] { ReturnToPool(); });
}
