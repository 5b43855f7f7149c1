#include <fmt/format.h>

#include <cstdio>
#include <string>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "events/diary/event_diary_controller.h"
#include "rewards/blessing/blessing_controller.h"
#include "rewards/blessing/blessing_model.h"
#include "services/ads_manager.h"
#include "services/remote_config.h"
#include "services/sound_manager.h"
#include "ui/popups/modal_popup.h"

namespace {

std::string Format(const char* pattern, auto value) {
    char text[32];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

const char* PlacementOf(BlessingType type) {
    switch (type) {
        case BlessingType::Plutus: return "WATCH_AD_BLESSING_GOLD";
        case BlessingType::Hercules: return "WATCH_AD_BLESSING_ATK";
        case BlessingType::Hermes: return "WATCH_AD_BLESSING_SKILLCD";
    }
    return "";
}

}  // namespace

// One blessing in the popup: its level with the two activations that make the next, its bonus, and the way to
// start it: free once, then for a video.
class BlessingDisplayItem : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_blessingType, m_blessingIcon, m_nameText, m_descriptionText, m_valueText, m_timerText, m_levelText,
             m_levelProgressText, m_levelProcess, m_buttonReceive, m_buttonReceiveFree, m_timerObject, m_effectActive);
        BIND_ACTIONS(ReceiveOnClick, ReceiveFreeOnClick);
    }

    void OnCreate() override {
        // The ad label is the text of the video button's caption child, which the game's button piece names
        // "label".
        m_adText = m_buttonReceive->Find("label")->Get<Label>();
        m_data = BlessingModel::config->GetBlessingDataByType(m_blessingType);
        m_blessingIcon->SetSprite(m_data->icon);
        m_blessingIcon->SetNativeSize();
        GameUtils::UpdateLocalizeStringEvent(*m_nameText, m_data->nameLocaleKey);
        GameUtils::UpdateLocalizeStringEvent(*m_descriptionText, m_data->descriptionLocaleKey);
        Listen(BlessingController::updateBlessingTimerEvent, [this](int type, int) {
            if (type != Type()) return;
            UpdateTimer();
            if (!BlessingModel::BlessingActivating(m_blessingType)) Refresh();
        });
        Listen(BlessingController::updateBlessingAdEvent, [this](int type) {
            if (type == Type()) OnUpdateAd();
        });
        Listen(BlessingController::claimFreeBlessingEvent, [this](int type) {
            if (type == Type()) Refresh();
        });
    }

    void OnEnable() override { Refresh(); }

private:
    int Type() const { return static_cast<int>(m_blessingType); }
    bool AtLastLevel() const {
        return BlessingModel::GetBlessingLevel(m_blessingType) >= static_cast<int>(m_data->values.size()) - 1;
    }

    void Refresh() {
        const bool running = BlessingModel::BlessingActivating(m_blessingType);
        const bool freeUsed = BlessingModel::IsFreeClaimed(m_blessingType);
        m_buttonReceive->SetActive(!running && freeUsed);
        m_buttonReceiveFree->SetActive(!running && !freeUsed);
        GameUtils::UpdateLocalizeStringEvent(*m_adText, MainModel::removeAd()
                                                            ? BlessingModel::config->receiveLocaleKey
                                                            : BlessingModel::config->receiveAdLocaleKey);
        m_timerObject->SetActive(running);
        m_effectActive->SetActive(running);
        m_levelText->SetText(std::to_string(BlessingModel::GetBlessingLevel(m_blessingType) + 1));
        UpdateCounter();
        UpdateTimer();
        m_valueText->SetText(Format("%g%%", BlessingModel::CurrentValue(m_blessingType)));
    }

    void UpdateCounter() {
        if (AtLastLevel()) {
            m_levelProgressText->SetText("MAX");
            m_levelProcess->SetFill(1);
            return;
        }
        const bool odd = BlessingModel::AdCounter(m_blessingType) % 2 == 1;
        m_levelProgressText->SetText(odd ? "1/2" : "0/2");
        m_levelProcess->SetFill(odd ? 0.5f : 0);
    }

    void UpdateTimer() {
        // A saved timer below nothing (a damaged save) reads 00:00 rather than with minus signs.
        const int seconds = std::max(0, BlessingModel::Timer(m_blessingType));
        char text[16];
        std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60 % 60, seconds % 60);
        m_timerText->SetText(text);
    }

    void OnUpdateAd() {
        const bool odd = BlessingModel::AdCounter(m_blessingType) % 2 == 1;
        const float to = odd && !AtLastLevel() ? 0.5f : 1;
        // The tween takes its start from the fill that the refresh below writes.
        Tween::Fill(m_levelProcess, to, 0.5f).OnComplete(this, [this] {
            if (!AtLastLevel()) UpdateCounter();
        });
        Refresh();
    }

    void ReceiveOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        // The reward holds the type rather than this cell, so that a video watched to its end pays even when the
        // popup closed meanwhile.
        AdsManager::ShowVideoReward(PlacementOf(m_blessingType), [type = m_blessingType] {
            // Started meanwhile (the automatic renewal): a second start would book the bonus twice and take it back
            // once.
            if (BlessingModel::BlessingActivating(type)) return;
            BlessingController::UpdateBlessingAd(static_cast<int>(type), 1);
            EventDiaryController::UpdateProcessQuest(EventDiaryQuestPropertyType::RecieveBlessing, 1);
        });
    }

    void ReceiveFreeOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        // A free claim already used activates nothing: counting it would give the diary a blessing never received.
        if (BlessingModel::IsFreeClaimed(m_blessingType)) return;
        BlessingController::ClaimFreeBlessing(Type());
        EventDiaryController::UpdateProcessQuest(EventDiaryQuestPropertyType::RecieveBlessing, 1);
    }

    // Set in the layout and read as it stands, so there is no `m_blessingID` copy of it.
    BlessingType m_blessingType = BlessingType::Plutus;
    Ref<Image> m_blessingIcon;
    Ref<Label> m_nameText;
    Ref<Label> m_descriptionText;
    Ref<Label> m_valueText;
    Ref<Label> m_timerText;
    Ref<Label> m_levelText;
    Ref<Label> m_levelProgressText;
    Ref<Image> m_levelProcess;
    Ref<Node> m_buttonReceive;
    Ref<Node> m_buttonReceiveFree;
    Ref<Node> m_timerObject;
    Ref<Node> m_effectActive;
    Ref<Label> m_adText;
    const BlessingDataByType* m_data = nullptr;
};

REGISTER_COMPONENT(BlessingDisplayItem);

// The blessings and the VIP level that lifetime videos raise, with its bonuses.
class PopupBlessing : public ModalPopup {
public:
    PopupBlessing() : ModalPopup(SecondZonePopupType::Blessing) {}

    void Bind(Binder& bind) override {
        ModalPopup::Bind(bind);
        BIND(m_vipProcess, m_ramadanDecor, m_vipLevelText, m_nextVIPLevelText, m_vipProcessText, m_attackValueText,
             m_hpValueText);
        BIND_ACTIONS(CloseOnClick);
    }

    void OnEnable() override {
        ShowRamadan(true);
        UpdateProgress();
        UpdateBonus();
        UpdateLevels();
        ListenWhileEnabled(GameController::rewardedAdWatchedEvent, [this] {
            UpdateProgress();
            UpdateBonus();
        });
        ListenWhileEnabled(BlessingController::levelUpVIPEvent, [this] {
            UpdateProgress();
            UpdateBonus();
            UpdateLevels();
        });
    }

private:
    void UpdateProgress() {
        if (BlessingModel::vipLevel() > 9) {
            m_vipLevelText->SetText("VIP 10");
            m_nextVIPLevelText->SetText("VIP 10");
            m_vipProcess->SetFill(1);
            m_vipProcessText->SetText("MAX");
            return;
        }
        const int progress = BlessingModel::VIPProgress();
        const int need = BlessingModel::VIPNeed();
        m_vipProcessText->SetText(std::to_string(progress) + "/" + std::to_string(need));
        // A row that needs no video stands full: its 0 as divisor would give the bar a length it cannot draw.
        m_vipProcess->SetFill(need > 0 ? static_cast<float>(progress) / static_cast<float>(need) : 1);
    }

    void UpdateBonus() {
        const int level = BlessingModel::vipLevel();
        m_attackValueText->SetText(Format("+%g%%", BlessingModel::GetVIPAttackByLevel(level)));
        m_hpValueText->SetText(Format("+%g%%", BlessingModel::GetVIPHPByLevel(level)));
    }

    void UpdateLevels() {
        const int level = BlessingModel::vipLevel();
        if (level > 9) return;
        m_vipLevelText->SetText(fmt::format("VIP {0}", level));
        m_nextVIPLevelText->SetText(fmt::format("VIP {0}", level + 1));
    }

    void ShowRamadan(bool show) {
        if (!RemoteConfig::ramadanDecor) return;
        if (show) {
            m_ramadanDecor->SetActive(true);
            m_ramadanDecor->SetScale(0.7f);
            Tween::Scale(m_ramadanDecor, 1, 0.3f).Ease(Ease::OutBack);
        } else {
            Tween::Scale(m_ramadanDecor, 0, 0.2f).Ease(Ease::InBack).OnComplete(this, [this] {
                m_ramadanDecor->SetActive(false);
            });
        }
    }

    void CloseOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_UI_CLOSE);
        OnAndroidBack();
    }

    void OnAndroidBack() override {
        ShowRamadan(false);
        Close();
    }

    Ref<Image> m_vipProcess;
    Ref<Node> m_ramadanDecor;
    Ref<Label> m_vipLevelText;
    Ref<Label> m_nextVIPLevelText;
    Ref<Label> m_vipProcessText;
    Ref<Label> m_attackValueText;
    Ref<Label> m_hpValueText;
};

REGISTER_COMPONENT(PopupBlessing);
