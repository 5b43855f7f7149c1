#include "battle/hud/damage_text_popup.h"

#include <algorithm>

#include "battle/game_logic.h"
#include "battle/hud/number_spread.h"
#include "battle/units/player.h"
#include "engine/base/restart.h"

#include "engine/random/random.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/tween/tween.h"
#include "engine/ui/label.h"
#include "ui/widgets/keep_clear.h"

REGISTER_COMPONENT(DamageTextPopup);

namespace {

// The art direction's critical: a larger number on a burst, beside the red that marks it.
constexpr float CRITICAL_SCALE = 1.3f;
constexpr Vec2 SCATTER{76, 56};

// The numbers on the field, the oldest first.
std::vector<DamageTextPopup*> g_shown;
const OnRestart reset{[] { g_shown.clear(); }};

}  // namespace

void DamageTextPopup::Bind(Binder& bind) {
    BIND(m_text, m_body, m_burst, m_group, m_yMoveDistance);
}

void DamageTextPopup::OnEnable() {
    g_shown.push_back(this);
    PlayEffect();
}

void DamageTextPopup::OnDisable() {
    std::erase(g_shown, this);
    PooledObject::OnDisable();
}

Rect DamageTextPopup::Footprint() const {
    return Rect::Around(m_body->position(), m_size);
}

void DamageTextPopup::SetUp(std::string text, bool isCrit, std::optional<Rect> keepClear) {
    m_text->SetText(std::move(text));
    m_text->SetColor(isCrit ? Color{1, 0, 0, 1} : Color{});
    m_group->SetAlpha(1);
    m_burst->SetActive(isCrit);
    m_body->SetScale(isCrit ? CRITICAL_SCALE : 1);

    // However many land together, each stays readable: a number takes the first free place above the hit, and when
    // all are taken it replaces the oldest. Left at the foe's centre, the numbers of a quick volley would lie one over
    // another and read as none.
    const Rect inked = m_text->block().bounds();
    const Vec2 burst = isCrit ? m_burst->size() : Vec2{};
    m_size = glm::max(inked.size(), burst) * m_body->scale();

    const Vec2 origin = node().position();
    Vec2 wanted = origin + Vec2{0, SCATTER.y} + Random::cosmetic().InsideUnitCircle() * SCATTER;
    // The buttons and gauges over the battle are drawn over the numbers: a number starts clear of them and stays
    // so all the way up, so each is reached from as far below as the number rises.
    std::vector<Rect> buttons;
    const Vec2 toWorld = Camera::CanvasToWorld({0, 0});
    for (const Rect& rect : KeepClear::Shown(true)) {
        buttons.push_back({rect.min + toWorld - Vec2{0, m_yMoveDistance}, rect.max + toWorld});
    }
    wanted = NumberOffButtons(wanted, m_size, buttons, Camera::view());

    std::vector<Rect> others;
    if (keepClear) others.push_back(*keepClear);
    // The spread lets the edges of numbers touch, but not those of a button, so it is handed each one larger by
    // what it forgives.
    for (const Rect& button : buttons) others.push_back(Rect::Around(button.center(), button.size() / NUMBER_SOLID));
    for (const DamageTextPopup* shown : g_shown) {
        if (shown != this) others.push_back(shown->Footprint());
    }
    // Nor does a number land on the hero, beside whom the foes fight: while the ring has a place off the figure it
    // takes that one.
    const Player* hero = GameLogic::instance().player();
    const std::optional<Vec2> free = hero && hero->node().activeInScene()
                                         ? SpreadNumberOffHero(wanted, m_size, others, hero->figure(), m_yMoveDistance)
                                         : SpreadNumber(wanted, m_size, others);
    if (free) {
        wanted = *free;
    } else if (g_shown.front() != this) {
        wanted = g_shown.front()->m_body->position();
        g_shown.front()->ReturnToPool();
    }
    // Where it is read: once it has grown to its full size.
    m_body->SetAnchoredPosition(wanted - origin);
}

void DamageTextPopup::PlayEffect() {
    node().SetScale(0.85f);
    Tween::Sequence(&node())
        .Append(Tween::Scale(node(), 1, 0.15f).Ease(Ease::OutBack))
        .Append(Tween::Custom(&node(), 0.25f,
                              [this, from = 0.0f](float progress, bool first) mutable {
                                  if (first) from = node().position().y;
                                  node().SetPosition({node().position().x, from + m_yMoveDistance * progress});
                              })
                    .Ease(Ease::Linear))
        // The number fades with the critical's burst behind it, which its group holds beside it.
        .Append(Tween::Fade(m_group, 0.2f, 0.1f))
        .OnComplete(this, [this] { ReturnToPool(); });
}
