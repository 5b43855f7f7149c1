/*
 * Plays a dropped chest's flight as one tween sequence on the marker's own node. Init picks a
 * resting point in world space around the start, converts it to canvas space, then queues a move,
 * a pause of two durations and a second move: four durations, or 2 seconds at the default 0.5. The
 * counter's display is raised only when the sequence completes, just before the node is destroyed.
 */
#include "modes/core/views/chest_earring_item_ui.h"

#include "core/game_utils.h"
#include "engine/random/random.h"
#include "engine/render/camera.h"
#include "engine/skeleton/skeleton.h"
#include "engine/tween/tween.h"
#include "modes/core/mode_controller.h"
#include "services/sound_manager.h"

REGISTER_COMPONENT(ChestEarringItemUI);

namespace {

constexpr float LANDING_SCALE = 1.2f;

// Draws from the square and rejects what falls outside the circle, which keeps the spread even:
// (0.9, 0.9) gives 1.62 and is redrawn, (0.6, 0.5) gives 0.61 and passes.
Vec2 RandomInsideUnitCircle() {
    while (true) {
        const Vec2 point{Random::Range(-1.f, 1.f), Random::Range(-1.f, 1.f)};
        if (point.x * point.x + point.y * point.y <= 1) return point;
    }
}

}  // namespace

void ChestEarringItemUI::Bind(Binder& bind) {
    BIND(m_chestAnimation, m_ghost, m_duration, m_positionRadius, m_soundClaim);
}

void ChestEarringItemUI::Init(EarringChestType kind, Vec2 start, Vec2 end) {
    Listen(m_chestAnimation->completeEvent, &ChestEarringItemUI::OnComplete);
    node().SetPosition(Camera::WorldToCanvas(start));
    m_rotate = false;
    m_ghost->Hide();

    Vec2 jump = start;
    // The bound stops a start far out of view from looping forever; if no try lands in view, the
    // last point drawn is used.
    for (int attempt = 0; attempt < JUMP_TRIES; ++attempt) {
        jump = start + RandomInsideUnitCircle() * m_positionRadius;
        if (GameUtils::PointInCameraView(jump)) break;
    }

    Node& self = node();
    Tween::Sequence(&self)
        .Append(Tween::Move(self, Camera::WorldToCanvas(jump), m_duration)
                    .Ease(Ease::Linear)
                    .OnComplete(this, [this] { m_ghost->Show(); }))
        .AppendInterval(m_duration * 2)
        .Append(Tween::Move(self, end, m_duration)
                    .Ease(Ease::OutSine)
                    .OnStart(this, [this] { m_ghost->Hide(); })
                    .OnUpdate(this,
                              [this] {
                                  // Updates repeat throughout the move, so m_rotate lets only the
                                  // first one start the growth, which is over about a third of the
                                  // move before landing.
                                  if (std::exchange(m_rotate, true)) return;
                                  // A node has no depth scale here, so the growth has no 0 depth to set.
                                  Tween::Scale(node(), LANDING_SCALE, m_duration * 2 / 3).Ease(Ease::OutSine);
                              }))
        .OnComplete(this, [this, kind] {
            ModeController::UpdateUIChestEarring(kind, 1, false);
            SoundManager::PlaySound(m_soundClaim);
            node().Destroy();
        });
}

void ChestEarringItemUI::OnComplete(const std::string& animation) {
    if (animation == "appear") m_chestAnimation->SetAnimation(0, "idle", true);
}

void ChestEarringItemUI::OnDestroy() {
    // A chest animation torn down before the marker has ended its completions with itself, and reaching through its
    // gone reference to stop them again would crash the game.
    if (m_chestAnimation) StopListening(m_chestAnimation->completeEvent);
    Tween::Kill(node());
}
