#include <fmt/format.h>

#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "engine/particles/particle_system.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "equipment/main_stats/main_stats.h"
#include "ui/widgets/keep_clear.h"

namespace {

constexpr double SMALLEST_CHANGE = 0.1;

// The banner that flashes the hero's new attack power, and by how much it rose or fell.
class AttackChangeEffect : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_bg, m_inforContainer, m_effects, m_ease, m_text, m_battlePlace, m_edgePlaces);
    }
    void OnStart() override;
    void OnDestroy() override;
    // A popup may open or a gauge appear while the banner shows, and the banner would hide its title or its bar.
    void OnLateUpdate() override {
        if (m_bg->node().active()) Place();
    }

private:
    void OnUpgradeFinished(PlayerStats stat, bool forceRefesh);
    void OnBonusChanged(PlayerStats stat, float);
    // The banner's `Show`; its `Hide` is the end of ShowEffect. Every component's own Show and Hide show and hide its
    // node, and these would hide them.
    void ShowChange(bool forceRefesh);
    void UpdateContent(double current, double delta);
    Routine ShowEffect();
    // The text's opacity, from the band's, with the hues of its colour tags kept.
    Tween FadeChild(float to, float seconds);
    void Place();

    Ref<Image> m_bg;
    Ref<Node> m_inforContainer;
    std::vector<Ref<ParticleSystem>> m_effects;
    Ease m_ease = Ease::InSine;
    Ref<Label> m_text;
    // Over the battle, below its gauges, while it is in view; else along an edge of the screen.
    Vec2 m_battlePlace;
    std::vector<Vec2> m_edgePlaces;

    double m_lastValue = 0;
    double m_valueBeforeFrame = 0;
    int64_t m_changeFrame = -1;
    RoutineHandle m_showRoutine;
    Tween m_fadeTweener;
    Tween m_scaleTweener;
};
REGISTER_COMPONENT(AttackChangeEffect);

void AttackChangeEffect::OnStart() {
    m_lastValue = MainStatsConfig::AttackPower();
    Listen(GameController::finishMainStatsUpgradeEvent, &AttackChangeEffect::OnUpgradeFinished);
    Listen(GameController::updateBonusStatsEvent, &AttackChangeEffect::OnBonusChanged);
    Listen(GameController::updateBonusMainStatsEvent, &AttackChangeEffect::OnBonusChanged);
}

// It stops hearing the stats first, then stops its fade, its scale and its show.
void AttackChangeEffect::OnDestroy() {
    StopListening(GameController::finishMainStatsUpgradeEvent);
    StopListening(GameController::updateBonusStatsEvent);
    StopListening(GameController::updateBonusMainStatsEvent);
    m_fadeTweener.Kill();
    m_scaleTweener.Kill();
    m_showRoutine.Stop();
}

void AttackChangeEffect::OnUpgradeFinished(PlayerStats stat, bool forceRefesh) {
    if (stat == PlayerStats::ATK || stat == PlayerStats::AdvanceAttack) ShowChange(forceRefesh);
}

void AttackChangeEffect::OnBonusChanged(PlayerStats stat, float) {
    if (stat == PlayerStats::ATK) ShowChange(true);
}

// A change that is passed over counts towards the next one shown.
void AttackChangeEffect::ShowChange(bool forceRefesh) {
    if (m_showRoutine.running() && !forceRefesh) return;

    const double current = MainStatsConfig::AttackPower();
    const double last = m_lastValue;
    const double change = current - last;
    m_lastValue = current;
    if (std::abs(change) < SMALLEST_CHANGE) return;

    // One tap may book several times, as a toy fuse adds its result and takes away its materials: show the sum, or
    // the banner would tell only the last booking's part of the change.
    if (std::exchange(m_changeFrame, Time::frame()) != Time::frame()) m_valueBeforeFrame = last;
    const double delta = current - m_valueBeforeFrame;

    m_showRoutine.Stop();
    m_fadeTweener.Kill();
    m_scaleTweener.Kill();
    // Bookings of one frame that cancel out leave no change to tell, and the banner of their first half goes, or it
    // would tell a change that did not happen.
    if (std::abs(delta) < SMALLEST_CHANGE) {
        Tween::Kill(m_bg);
        m_bg->Hide();
        m_inforContainer->Hide();
        return;
    }
    m_showRoutine = StartRoutine(ShowEffect());
    UpdateContent(current, delta);
    Place();
}

// The first place that covers no title, gauge or ribbon; failing that, the one that covers the least of them. Over
// them, the banner would hide a popup's title or a gauge the player is reading for 2 s.
void AttackChangeEffect::Place() {
    std::vector<Vec2> places;
    const bool battleInView = !MainModel::hasPopupDisplayed() && !MainModel::hasCustomZonePopupDisplayed;
    if (battleInView) places.push_back(m_battlePlace);
    places.insert(places.end(), m_edgePlaces.begin(), m_edgePlaces.end());

    const std::vector<Rect> keep = KeepClear::Shown();
    const auto covered = [&](Vec2 place) {
        node().SetAnchoredPosition(place);
        const Rect band = m_bg->node().worldRect();
        float area = 0;
        for (const Rect& rect : keep) {
            const Rect overlap = band.Intersection(rect);
            if (!overlap.empty()) area += overlap.width() * overlap.height();
        }
        return area;
    };
    Vec2 best = places.front();
    float least = covered(best);
    for (size_t i = 1; i < places.size() && least > 0; ++i) {
        const float area = covered(places[i]);
        if (area < least) std::tie(best, least) = std::pair{places[i], area};
    }
    node().SetAnchoredPosition(best);
}

void AttackChangeEffect::UpdateContent(double current, double delta) {
    m_text->SetText(fmt::format(R"(<sprite name="icon_fire"> {} <sprite name="{}"> <color={}>{})",
                                GameUtils::DoubleToString(current), delta > 0 ? "icon_up" : "icon_down",
                                delta > 0 ? "#4EF837" : "#FF2B00", GameUtils::DoubleToString(std::abs(delta))));
}

Routine AttackChangeEffect::ShowEffect() {
    m_inforContainer->Hide();
    Tween::Kill(m_bg);
    m_bg->SetAlpha(0);
    m_bg->Show();
    Tween::Fade(m_bg, 1, 0.2f);
    m_text->SetColor({});
    co_await Seconds(0.2);

    m_inforContainer->SetScale(2);
    m_inforContainer->Show();
    m_scaleTweener = Tween::Scale(m_inforContainer, 1, 0.3f).Ease(m_ease);
    for (ParticleSystem* effect : m_effects) effect->Restart();
    co_await Seconds(1.5);

    m_fadeTweener = FadeChild(0, 0.3f);
    Tween::Fade(m_bg, 0, 0.3f);
    co_await m_fadeTweener;
    m_bg->Hide();
    m_inforContainer->Hide();
}

Tween AttackChangeEffect::FadeChild(float to, float seconds) {
    return Tween::Value(this, m_bg->alpha(), to, seconds, [this](float alpha) { m_text->SetColor({1, 1, 1, alpha}); });
}

}  // namespace
