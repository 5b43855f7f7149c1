#pragma once

#include <vector>

#include "engine/assets/asset_name.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "rewards/mailbox/mailbox_config.h"

class Image;
class Label;
class MailBoxDetail;

// One mail of the mailbox: its title, reward and receive button, and the time left today or until it expires.
class MailBoxItemUI : public Component {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;

    void Init(const MailBoxData& mail, Ref<MailBoxDetail> detail);

private:
    void UpdateUI();
    void ReceiveOnClick();
    void RewardOnClick();
    void OnDailyReceived(const std::string& id);
    void OnOneTimeReceived(const std::string& id, int64_t value);
    void OnDelRead();
    void OnReceiveAll();
    void StartExpiry(int64_t record);
    Routine ITimer(int64_t record);

    Ref<Label> m_titleText;
    Ref<Label> m_expiresText;
    Ref<Node> m_iconNew;
    Ref<Image> m_frame;
    std::vector<SpriteName> m_frameSprites;
    Ref<Image> m_buttonReceive;
    std::vector<SpriteName> m_buttonSprites;
    Ref<Label> m_receiveText;
    Ref<Node> m_iconAd;
    Ref<Image> m_rewardIcon;
    Ref<Label> m_amountText;
    Ref<Node> m_textClamed;
    // The notice detail, handed in by the popup; no input blocker follows it (see `ReceiveOnClick`).
    Ref<MailBoxDetail> m_detail;
    SoundName m_audioClaim;

    const MailBoxData* m_configMail = nullptr;
    MailBoxRewardPropertyType m_rewardType = MailBoxRewardPropertyType::None;
    bool m_mailAds = false;
    bool m_mailNotice = false;
    RoutineHandle m_timerExpires;
};
