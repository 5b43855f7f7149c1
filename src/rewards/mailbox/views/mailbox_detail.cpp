#include "rewards/mailbox/views/mailbox_detail.h"

#include <fmt/format.h>

#include "core/game_constant.h"
#include "core/game_utils.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/time/clock.h"
#include "engine/ui/widgets.h"
#include "rewards/mailbox/mailbox_controller.h"
#include "rewards/mailbox/mailbox_model.h"
#include "services/sound_manager.h"
#include "ui/popups/pop.h"

REGISTER_COMPONENT(MailBoxDetail);

namespace {

constexpr const char* CLOCK_PREFIX = "<sprite name=\"icon_clock\"> ";

}  // namespace

void MailBoxDetail::Bind(Binder& bind) {
    BIND(m_panel, m_titleText, m_expiresText, m_descriptionText, m_rewardIcon, m_amountText, m_buttonReceive);
    BIND_ACTIONS(ReceiveOnClick, CloseOnClick, OnAndroidBack);
}

void MailBoxDetail::OnEnable() {
    UIStackManager::AddPopup(this);
}

void MailBoxDetail::OnDisable() {
    UIStackManager::RemovePopup(this);
}

void MailBoxDetail::Open(const MailBoxData& mail, const MailBoxRewardType* rewardType) {
    m_panel->SetScale(0.0f);
    node().Show();
    // A shrink still running from a close just before would hide the detail just shown once it ended.
    Tween::Kill(*m_panel);
    Tween::Scale(*m_panel, 1, Pop::SECONDS).Ease(Ease::OutBack);
    InitUI(mail, rewardType);
}

void MailBoxDetail::InitUI(const MailBoxData& mail, const MailBoxRewardType* rewardType) {
    m_mailData = &mail;
    m_titleText->SetKey(mail.localeTitleKey);
    m_descriptionText->SetKey(mail.localeDescriptionKey);
    m_amountText->SetText(fmt::format("x{}", mail.rewardAmount));
    // A notice that pays nothing has no icon in the table: reading one for it would crash the detail as it opens, so
    // the detail keeps its own picture.
    if (rewardType) {
        m_rewardIcon->SetSprite(rewardType->icon);
        m_rewardIcon->SetNativeSize();
    }
    const std::optional<int64_t> record = MailBoxModel::OneTimeRecord(mail.id);
    const bool read = record && *record != 0;
    m_buttonReceive->SetGrey(read);
    m_expiresText->node().SetActive(read);
    if (read) ShowExpiry(*record);
}

void MailBoxDetail::ShowExpiry(int64_t record) {
    m_expiresText->node().Show();
    m_timer = StartRoutine(ITimer(record));
}

Routine MailBoxDetail::ITimer(int64_t record) {
    double left = (m_startTime.AddSeconds(record) - Clock::Latest()).totalSeconds();
    // Written once at the start too: the text would otherwise show the detail's placeholder for the first second.
    m_expiresText->SetText(CLOCK_PREFIX + GameUtils::TimeToString(left));
    while (left > 0) {
        co_await Seconds(1);
        left -= 1;
        m_expiresText->SetText(CLOCK_PREFIX + GameUtils::TimeToString(left));
    }
    MailBoxController::UpdateMailOneTimeReceived(m_mailData->id, 0);
    CloseOnClick();
}

void MailBoxDetail::ReceiveOnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    if (MailBoxModel::OneTimeRecord(m_mailData->id)) return;
    const MailBoxData& mail = *m_mailData;
    // The expiry is a stamp: a notice read with the clock set back stays its whole time once the clock is right.
    MailBoxController::ReadNotice(mail, Clock::Latest(), m_rewardIcon->node(), [this, &mail] {
        m_buttonReceive->SetGrey(true);
        if (const std::optional<int64_t> record = MailBoxModel::OneTimeRecord(mail.id)) ShowExpiry(*record);
        SoundManager::PlaySound(GameConstant::AUDIO_IAP_PURCHASE);
    });
}

void MailBoxDetail::CloseOnClick() {
    // A close with the detail already hidden (a back key passed on after it closed) has nothing to close: without
    // this a close sound would play for a panel no one sees.
    if (!node().active()) return;
    SoundManager::PlaySound(GameConstant::AUDIO_UI_CLOSE);
    m_timer.Stop();
    Tween::Scale(*m_panel, 0, Pop::SECONDS).Ease(Ease::InBack).OnComplete(this, [this] { node().Hide(); });
}
