#include <fmt/format.h>

#include "core/game_utils.h"
#include "engine/base/strings.h"
#include "engine/scene/component.h"
#include "engine/time/clock.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "rewards/diamond_membership/views/membership_time_text.h"
#include "rewards/vip_sweep/vip_sweep_controller.h"
#include "rewards/vip_sweep/vip_sweep_model.h"
#include "store/iap_manager.h"

namespace {

// Room beside the word that marks a bought membership.
constexpr float APPLIED_MARGIN = 20;
// The time-left line until the language table gives its own.
constexpr const char* TIME_REMAINING = "Time Remaining: {time}";

}  // namespace

// The membership's card in the shop and its offer: the contents in turn on a flipping face until it is bought,
// then the time left.
class VipSweepPackUI : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_buttonBuy, m_timeRemainingObject, m_replayObject, m_timeRemainingText, m_appliedText);
        BIND_OPTIONAL(m_rotationObject, m_icon, m_amountText);
    }

    void OnEnable() override {
        ListenWhileEnabled(VipSweepController::updateCustomTimerEvent, &VipSweepPackUI::OnUpdateCustomTimer);
        ListenWhileEnabled(VipSweepController::updateVipSweepEvent, &VipSweepPackUI::OnUpdateVipSweep);
        m_constTimeRemaining =
            VipSweepModel::config->GetTitleLanguage(KeyTitleVipSweep::ConstTimeRemaining, TIME_REMAINING);
        InitUI();
    }

    void OnStart() override {
        if (m_rotationObject && m_icon && m_amountText) FlipPack();
    }

private:
    void OnUpdateVipSweep() { InitUI(); }

    void InitUI() {
        const bool bought = VipSweepModel::hasBoughtVipSweep();
        m_buttonBuy->SetActive(!bought);
        // The buy button tells the pack's store price, as every pack button does: without it, it would sell at a price
        // the player is never shown.
        if (!bought) ShowMembershipPrice(*m_buttonBuy, IAPManager::PRODUCT_VIP_SWEEP);
        m_timeRemainingObject->SetActive(bought);
        m_replayObject->SetActive(bought);
        m_appliedText->SetText(VipSweepModel::config->GetTitleLanguage(KeyTitleVipSweep::Applied, "Applied"));
        Node& applied = m_appliedText->node();
        applied.SetSize({GameUtils::UpdatePreferredWidth(*m_appliedText) + APPLIED_MARGIN, applied.size().y});
        m_countdown.Stop();
        if (bought) m_countdown = StartRoutine(ICountdown());
    }

    // The card keeps its own time: the crest that also counts down is not on the screen before its quests are done,
    // and a card that only heard the crest would show no time left to a member until then.
    Routine ICountdown() {
        for (;;) {
            const int64_t left = VipSweepModel::SecondsLeft();
            if (left < 1) co_return;
            OnUpdateCustomTimer(TimeSpan::FromSeconds(static_cast<double>(left)));
            co_await RealSeconds(1);
        }
    }

    void OnUpdateCustomTimer(TimeSpan span) {
        const std::string time = span.days() <= 0 ? fmt::format("{} h {} m", span.hours(), span.minutes())
                                                  : fmt::format("{} d {} h", span.days(), span.hours());
        m_timeRemainingText->SetText(ReplaceAll(m_constTimeRemaining, "{time}", time));
    }

    void FlipPack() {
        Tween::Sequence(this)
            .Delay(0.2f)
            .Append(Tween::ScaleX(m_rotationObject, 0, 0.2f).Ease(Ease::Linear))
            .AppendCallback([this] { ChangeIcon(); })
            .AppendInterval(0.2f)
            .Loops(-1, LoopType::Yoyo);
    }

    void ChangeIcon() {
        const std::vector<SweepRewardData>& contents = VipSweepModel::config->sweepRewardDatas;
        // The loader refuses an empty list, so there is always an entry to show.
        const SweepRewardData& entry = contents[m_currentIndex];
        m_icon->SetSprite(entry.icon);
        m_icon->SetNativeSize();
        m_amountText->SetText(fmt::format("{}", entry.amount));
        m_currentIndex = (m_currentIndex + 1) % static_cast<int>(contents.size());
    }

    Ref<Node> m_buttonBuy;
    Ref<Node> m_timeRemainingObject;
    Ref<Node> m_replayObject;
    Ref<Node> m_rotationObject;
    Ref<Image> m_icon;
    Ref<Label> m_amountText;
    Ref<Label> m_timeRemainingText;
    Ref<Label> m_appliedText;
    std::string m_constTimeRemaining = TIME_REMAINING;
    int m_currentIndex = 0;
    RoutineHandle m_countdown;
};

REGISTER_COMPONENT(VipSweepPackUI);
