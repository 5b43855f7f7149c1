/*
 * Runs three message frames off three events, each with its own slide and its own timed hide, so
 * messages on different frames do not disturb each other. A handler first stops what its frame
 * still has running, then fills in the content and calls Slide; when the slide completes, it
 * starts IHide, which waits and hides the frame. A short message is thus up for 0.2 s of sliding
 * and 1 s of rest, a system message for 0.5 s and 1 s.
 */
#include <fmt/format.h>

#include "core/game_controller.h"
#include "engine/base/lookup.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"

namespace {

constexpr float HOLD_SECONDS = 1;
constexpr float SLIDE_SECONDS = 0.2f;
constexpr float SYSTEM_SLIDE_SECONDS = 0.5f;
constexpr float SYSTEM_REST_Y = 230;

// The game's short messages: refusals and battle notices, notices of the system, and purchases. Each of the three
// frames slides in, stays a moment and hides; a new message on a frame starts it over.
class GameNotification : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_frame, m_text, m_systemFrame, m_systemText, m_notiItemFrame, m_notiItemIcon, m_notiItemAmountText,
             m_notiItemMessageText, startPos);
    }

    void OnCreate() override {
        Listen(GameController::showNotificationEvent, &GameNotification::OnShow);
        Listen(GameController::noticeEvent, &GameNotification::OnShowSystemMessage);
        Listen(GameController::showNotificationItemEvent, &GameNotification::OnShowNotificationItem);
    }

private:
    void OnShow(const std::string& content, int startPosHeight) {
        Stop(m_showTweener, m_hideNotiCoroutine);
        m_text->SetText(content);
        m_showTweener = Slide(m_frame, ClampedAt(startPos, startPosHeight), 0, SLIDE_SECONDS).OnComplete(this, [this] {
            m_hideNotiCoroutine = StartRoutine(IHide(m_frame));
        });
    }

    void OnShowSystemMessage(const std::string& message) {
        Stop(m_systemShowTweener, m_hideSystemMessageCoroutine);
        m_systemText->SetText(message);
        m_systemShowTweener =
            Slide(m_systemFrame, startPos.front(), SYSTEM_REST_Y, SYSTEM_SLIDE_SECONDS).OnComplete(this, [this] {
                m_hideSystemMessageCoroutine = StartRoutine(IHide(m_systemFrame));
            });
    }

    void OnShowNotificationItem(const SpriteName& icon, int amount, const std::string& message) {
        Stop(m_showNotiItemTweener, m_hideNotiItemCoroutine);
        m_notiItemIcon->SetSprite(icon);
        m_notiItemIcon->SetNativeSize();
        m_notiItemAmountText->SetText(fmt::format("x{}", amount));
        m_notiItemMessageText->SetText(message);
        m_showNotiItemTweener = Slide(m_notiItemFrame, startPos.front(), 0, SLIDE_SECONDS).OnComplete(this, [this] {
            m_hideNotiItemCoroutine = StartRoutine(IHide(m_notiItemFrame));
        });
    }

    // Left running, the old hide would cut the new message short: one arriving 0.9 s into the hold
    // would vanish 0.1 s later. On a frame's first message both handles are still
    // default-constructed.
    static void Stop(const Tween& show, const RoutineHandle& hide) {
        show.Kill();
        hide.Stop();
    }

    static Tween Slide(const Ref<Node>& frame, Vec2 from, float toY, float seconds) {
        // Placed before it is shown, so that it does not appear first at its old resting place.
        // Only y is tweened; x stays as the start position gives it.
        frame->SetAnchoredPosition(from);
        frame->Show();
        return Tween::AnchorPosY(frame, toY, seconds);
    }

    // Takes its Ref by value, so the coroutine keeps its own copy across the wait.
    static Routine IHide(Ref<Node> frame) {
        co_await Seconds(HOLD_SECONDS);
        frame->Hide();
    }

    Ref<Node> m_frame;
    Ref<Label> m_text;
    Ref<Node> m_systemFrame;
    Ref<Label> m_systemText;
    Ref<Node> m_notiItemFrame;
    Ref<Image> m_notiItemIcon;
    Ref<Label> m_notiItemAmountText;
    Ref<Label> m_notiItemMessageText;
    // Must keep at least one entry, as two of the handlers call front() on it.
    std::vector<Vec2> startPos{Vec2{}};

    Tween m_showTweener;
    Tween m_systemShowTweener;
    Tween m_showNotiItemTweener;
    RoutineHandle m_hideNotiCoroutine;
    RoutineHandle m_hideSystemMessageCoroutine;
    RoutineHandle m_hideNotiItemCoroutine;
};
REGISTER_COMPONENT(GameNotification);

}  // namespace
