#include <fmt/format.h>

#include "core/game_controller.h"
#include "engine/base/lookup.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"

namespace {

constexpr float HOLD_SECONDS = 1;

// One frame that slides in, stays a moment and hides. A new message starts it over.
struct ToastChannel {
    Ref<Node> frame;
    float restY;
    float slideSeconds;
    Tween showing;

    void Show(Vec2 from) {
        showing.Kill();
        frame->SetAnchoredPosition(from);
        frame->Show();
        showing = Tween::Sequence(frame)
                      .Append(Tween::AnchorPosY(frame, restY, slideSeconds))
                      .AppendInterval(HOLD_SECONDS)
                      .AppendCallback([shown = frame] { shown->Hide(); });
    }
};

// The game's short messages: refusals and battle notices, notices of the system, and purchases.
class GameNotification : public Component {
public:
    void Bind(Binder& bind) override {
        bind.Field("m_frame", m_notification.frame);
        bind.Field("m_systemFrame", m_system.frame);
        bind.Field("m_notiItemFrame", m_item.frame);
        BIND(m_text, m_systemText, m_notiItemIcon, m_notiItemAmountText, m_notiItemMessageText, startPos);
    }

    void OnCreate() override {
        Listen(GameController::showNotificationEvent, &GameNotification::OnShow);
        Listen(GameController::noticeEvent, &GameNotification::OnShowSystemMessage);
        Listen(GameController::showNotificationItemEvent, &GameNotification::OnShowNotificationItem);
    }

private:
    void OnShow(const std::string& content, int startPosHeight) {
        m_text->SetText(content);
        m_notification.Show(ClampedAt(startPos, startPosHeight));
    }

    void OnShowSystemMessage(const std::string& message) {
        m_systemText->SetText(message);
        m_system.Show(startPos.front());
    }

    void OnShowNotificationItem(const SpriteName& icon, int amount, const std::string& message) {
        m_notiItemIcon->SetSprite(icon);
        m_notiItemAmountText->SetText(fmt::format("x{}", amount));
        m_notiItemMessageText->SetText(message);
        m_item.Show(startPos.front());
    }

    ToastChannel m_notification{.restY = 0, .slideSeconds = 0.2f};
    ToastChannel m_system{.restY = 230, .slideSeconds = 0.5f};
    ToastChannel m_item{.restY = 0, .slideSeconds = 0.2f};
    Ref<Label> m_text;
    Ref<Label> m_systemText;
    Ref<Image> m_notiItemIcon;
    Ref<Label> m_notiItemAmountText;
    Ref<Label> m_notiItemMessageText;
    std::vector<Vec2> startPos{Vec2{}};
};
REGISTER_COMPONENT(GameNotification);

}  // namespace
