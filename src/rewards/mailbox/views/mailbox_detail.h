#pragma once

#include "engine/assets/asset_name.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/time/date_time.h"

class Image;
class Label;
struct MailBoxData;
struct MailBoxRewardType;

// A notice opened from its row: its text and reward, read once for the reward, then counting down to its expiry.
class MailBoxDetail : public Component {
public:
    void Bind(Binder& bind) override;
    void OnEnable() override;
    void OnDisable() override;

    void Open(const MailBoxData& mail, const MailBoxRewardType* rewardType);
    void InitUI(const MailBoxData& mail, const MailBoxRewardType* rewardType);

private:
    void ReceiveOnClick();
    void CloseOnClick();
    void OnAndroidBack() { CloseOnClick(); }
    void ShowExpiry(int64_t record);
    Routine ITimer(int64_t record);

    Ref<Node> m_panel;
    Ref<Label> m_titleText;
    Ref<Label> m_expiresText;
    Ref<Label> m_descriptionText;
    Ref<Image> m_rewardIcon;
    Ref<Label> m_amountText;
    Ref<Image> m_buttonReceive;
    DateTime m_startTime = DateTime::Epoch();
    const MailBoxData* m_mailData = nullptr;
    RoutineHandle m_timer;
};
