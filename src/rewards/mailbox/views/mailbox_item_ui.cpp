#include "rewards/mailbox/views/mailbox_item_ui.h"

#include <fmt/format.h>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "engine/time/clock.h"
#include "engine/ui/widgets.h"
#include "rewards/mailbox/mailbox_controller.h"
#include "rewards/mailbox/mailbox_model.h"
#include "rewards/mailbox/views/mailbox_detail.h"
#include "services/sound_manager.h"

REGISTER_COMPONENT(MailBoxItemUI);

namespace {

constexpr const char* CLOCK_PREFIX = "<sprite name=\"icon_clock\"> ";

DescriptionType DescriptionOf(MailBoxRewardPropertyType type) {
    switch (type) {
        case MailBoxRewardPropertyType::Gem: return DescriptionType::Gem;
        case MailBoxRewardPropertyType::GoldRushTicket: return DescriptionType::GoldRushTicket;
        case MailBoxRewardPropertyType::BossRushTicket: return DescriptionType::BossRushTicket;
        case MailBoxRewardPropertyType::LowMagicBox: return DescriptionType::LowMagicBox;
        case MailBoxRewardPropertyType::AdvancedMagicBox: return DescriptionType::AdvancedMagicBox;
        case MailBoxRewardPropertyType::EpicMagicBox: return DescriptionType::EpicMagicBox;
        case MailBoxRewardPropertyType::LegendaryMagicBox: return DescriptionType::LegendaryMagicBox;
        default: return DescriptionType::None;
    }
}

bool IsDaily(MailBoxPropertyType type) {
    return type != MailBoxPropertyType::Once && type != MailBoxPropertyType::Notice;
}

}  // namespace

void MailBoxItemUI::Bind(Binder& bind) {
    BIND(m_titleText, m_expiresText, m_iconNew, m_frame, m_frameSprites, m_buttonReceive, m_buttonSprites,
         m_receiveText, m_iconAd, m_rewardIcon, m_amountText, m_textClamed, m_audioClaim);
    BIND_ACTIONS(ReceiveOnClick, RewardOnClick);
}

void MailBoxItemUI::OnCreate() {
    Listen(MailBoxController::updateMailDailyReceivedEvent, &MailBoxItemUI::OnDailyReceived);
    Listen(MailBoxController::updateMailOneTimeReceivedEvent, &MailBoxItemUI::OnOneTimeReceived);
    Listen(MailBoxController::delReadEvent, [this] { OnDelRead(); });
    Listen(MailBoxController::receiveAllEvent, [this] { OnReceiveAll(); });
    Listen(GameController::updateDailyTimerEvent, [this](TimeSpan left) {
        if (IsDaily(m_configMail->mailType))
            m_expiresText->SetText(CLOCK_PREFIX + GameUtils::TimeToString(left.totalSeconds()));
    });
}

void MailBoxItemUI::Init(const MailBoxData& mail, Ref<MailBoxDetail> detail) {
    m_configMail = &mail;
    m_detail = std::move(detail);
    m_rewardType = mail.rewardType;
    m_mailAds = mail.mailType == MailBoxPropertyType::Ads;
    m_mailNotice = mail.mailType == MailBoxPropertyType::Notice;
    UpdateUI();
}

void MailBoxItemUI::UpdateUI() {
    const MailBoxData& mail = *m_configMail;
    // A mail that pays nothing has no icon in the table, which holds one for every other reward: reading one for it
    // would crash the mailbox as it opens, so its row keeps its own picture.
    if (const MailBoxRewardType* reward = MailBoxModel::GetRewardType(m_rewardType)) {
        m_rewardIcon->SetSprite(reward->icon);
        m_rewardIcon->SetNativeSize();
    }
    const bool adFree = MainModel::removeAd();
    m_iconNew->SetActive(!MailBoxModel::flagFirstOpen());
    m_iconAd->SetActive(m_mailAds && !adFree);
    m_frame->SetSprite(m_frameSprites.at(mail.mailType == MailBoxPropertyType::Free || m_mailAds ? 0 : 1));
    m_buttonReceive->SetSprite(m_buttonSprites.at(m_mailNotice ? 0 : m_mailAds ? 1 : 2));
    m_titleText->SetKey(mail.localeTitleKey);
    m_receiveText->SetKey(m_mailNotice ? "CONST_READ" : "CONST_RECEIVE");
    m_receiveText->node().SetActive(!m_mailAds || adFree);
    m_amountText->SetText(fmt::format("x{}", mail.rewardAmount));

    const std::optional<int64_t> record = MailBoxModel::OneTimeRecord(mail.id);
    const bool read = m_mailNotice && record && *record != 0;
    m_textClamed->SetActive(read);
    if (IsDaily(mail.mailType)) {
        m_expiresText->node().Show();
        // Written at once too: until the next second's tick the row would show its placeholder. The time to midnight
        // is the calendar's, which the raw clock tells, as the day's roll-over does.
        const double left = (GameUtils::EndOfDay(Clock::Now()) - Clock::Now()).totalSeconds();
        m_expiresText->SetText(CLOCK_PREFIX + GameUtils::TimeToString(left));
    } else if (read) {
        StartExpiry(*record);
    } else {
        m_expiresText->node().Hide();
    }
}

void MailBoxItemUI::StartExpiry(int64_t record) {
    m_expiresText->node().Show();
    m_textClamed->Show();
    m_timerExpires = StartRoutine(ITimer(record));
}

Routine MailBoxItemUI::ITimer(int64_t record) {
    double left = (DateTime::FromEpochSeconds(record) - Clock::Latest()).totalSeconds();
    // Written once at the start too: the text would otherwise show the row's placeholder for the first second.
    m_expiresText->SetText(CLOCK_PREFIX + GameUtils::TimeToString(left));
    while (left > 0) {
        co_await Seconds(1);
        left -= 1;
        m_expiresText->SetText(CLOCK_PREFIX + GameUtils::TimeToString(left));
    }
    MailBoxController::UpdateMailOneTimeReceived(m_configMail->id, 0);
}

void MailBoxItemUI::ReceiveOnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    const MailBoxData& mail = *m_configMail;
    switch (mail.mailType) {
        case MailBoxPropertyType::Once:
        case MailBoxPropertyType::Free:
        case MailBoxPropertyType::Ads:
            // An ad mail's sound waits for its video, which may end after the row is gone.
            MailBoxController::Receive(mail, m_rewardIcon->node(), m_audioClaim);
            return;
        case MailBoxPropertyType::Notice:
            // The detail is one panel over the whole mailbox, and its own backdrop keeps the rows from the finger, so
            // no row moves a blocker of its own (nor puts it back, `CloseMailDetailOnClick`).
            m_detail->Open(mail, MailBoxModel::GetRewardType(m_rewardType));
            return;
        default: return;
    }
}

void MailBoxItemUI::RewardOnClick() {
    const DescriptionType type = DescriptionOf(m_rewardType);
    if (type != DescriptionType::None) GameController::ShowDescription(type, m_rewardIcon->node().position());
}

void MailBoxItemUI::OnDailyReceived(const std::string& id) {
    if (id == m_configMail->id) node().Destroy();
}

void MailBoxItemUI::OnOneTimeReceived(const std::string& id, int64_t value) {
    if (id != m_configMail->id) return;
    if (value == 0) return node().Destroy();
    StartExpiry(value);
}

void MailBoxItemUI::OnDelRead() {
    if (!m_mailNotice || !m_timerExpires.running()) return;
    m_timerExpires.Stop();
    MailBoxController::UpdateMailOneTimeReceived(m_configMail->id, 0);
}

void MailBoxItemUI::OnReceiveAll() {
    const MailBoxPropertyType type = m_configMail->mailType;
    if (type == MailBoxPropertyType::Once || type == MailBoxPropertyType::Free ||
        (type == MailBoxPropertyType::Ads && MainModel::removeAd()))
        ReceiveOnClick();
}
