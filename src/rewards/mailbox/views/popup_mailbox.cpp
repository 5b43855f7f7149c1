#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "engine/time/clock.h"
#include "engine/ui/widgets.h"
#include "rewards/mailbox/mailbox_controller.h"
#include "rewards/mailbox/mailbox_model.h"
#include "rewards/mailbox/views/mailbox_detail.h"
#include "rewards/mailbox/views/mailbox_item_ui.h"
#include "services/sound_manager.h"
#include "ui/popups/modal_popup.h"

namespace {

// The mails listed today, a row each, with receive-all and delete-read; closing it once a day clears the new marks.
class PopupMailBox : public ModalPopup {
public:
    PopupMailBox() : ModalPopup(SecondZonePopupType::MailBox) {}

    void Bind(Binder& bind) override {
        ModalPopup::Bind(bind);
        BIND(m_containerMail, m_sampleMail, m_textEmptyMail, m_detail);
        BIND_ACTIONS(DelReadOnClick, ReceiveAllOnClick, CloseOnClick);
    }

    void OnCreate() override {
        Listen(MailBoxController::renewAllMailEvent, [this] {
            m_containerMail->DestroyChildren();
            BuildList();
        });
    }

    void OnStart() override { BuildList(); }

    void OnUpdate() override { m_textEmptyMail->SetActive(Rows() == 0); }

private:
    void BuildList() {
        // Against the notices' stored expiries, by the clock that took them.
        const DateTime now = Clock::Latest();
        for (const MailBoxData& mail : MailBoxModel::config->mailDatas) {
            if (!MailBoxController::ListMail(mail, now)) continue;
            auto& row = m_sampleMail.Instantiate<MailBoxItemUI>(*m_containerMail);
            // A copy comes out shown already, so this show changes nothing.
            row.node().Show();
            row.Init(mail, m_detail);
        }
    }

    // A row received this frame stays a child until the frame ends: counted, it would keep the empty text away for a
    // frame after the last mail went.
    int Rows() const {
        int rows = 0;
        for (const auto& row : m_containerMail->children()) rows += row->destroyed() ? 0 : 1;
        return rows;
    }

    void DelReadOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        MailBoxController::DelRead();
    }

    void ReceiveAllOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        MailBoxController::ReceiveAll();
    }

    void CloseOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        Close();
        MailBoxModel::UpdateFirstOpen();
    }

    void OnAndroidBack() override { CloseOnClick(); }

    Ref<Node> m_containerMail;
    Template m_sampleMail;
    Ref<Node> m_textEmptyMail;
    // The rows' notice detail, one panel over the whole mailbox: a row made from the sample cannot reach it in the
    // scene, so the popup hands it to each row as it fills it.
    Ref<MailBoxDetail> m_detail;
};
REGISTER_COMPONENT(PopupMailBox);

// The HUD's envelope: shown once its rule holds, with a dot while a free mail waits and a video mark while only a
// video mail does.
class ButtonMailBox : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_conditionType, m_conditionValue, m_button, m_notiAd, m_notiFree);
        BIND_ACTIONS(OnClick);
    }

    void OnCreate() override {
        const auto progress = [this] {
            if (m_unlocked) return UpdateBadge();
            m_unlocked = GameUtils::CheckUnlocked(m_conditionType, m_conditionValue);
            if (m_unlocked) m_button->Show();
        };
        Listen(GameController::questCompletedEvent, progress);
        Listen(GameController::stageCompleteEvent, progress);
        Listen(GameController::closeSecondZonePopupEvent, [this](SecondZonePopupType type, bool) {
            if (type == SecondZonePopupType::MailBox) UpdateBadge();
        });
    }

    void OnStart() override {
        m_unlocked = GameUtils::CheckUnlocked(m_conditionType, m_conditionValue);
        m_button->SetActive(m_unlocked);
        if (m_unlocked) UpdateBadge();
    }

private:
    void UpdateBadge() {
        const int noti = MailBoxModel::CheckNoti();
        m_notiFree->SetActive(noti == 0);
        m_notiAd->SetActive(noti == 1);
    }

    void OnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        GameController::OpenSecondZonePopup(SecondZonePopupType::MailBox, true);
    }

    UnlockConditionType m_conditionType{};
    int m_conditionValue = 0;
    Ref<Node> m_button;
    Ref<Node> m_notiAd;
    Ref<Node> m_notiFree;
    bool m_unlocked = false;
};
REGISTER_COMPONENT(ButtonMailBox);

}  // namespace
