#include <fmt/format.h>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/ui/widgets.h"
#include "modes/core/dungeon_configs.h"
#include "modes/core/mode_controller.h"
#include "modes/core/views/hold_button.h"
#include "quests/main/quest_model.h"
#include "rewards/vip_sweep/vip_sweep_model.h"
#include "services/ads_manager.h"
#include "services/remote_config.h"
#include "services/sound_manager.h"
#include "services/tracking_manager.h"
#include "store/offers/iap_suggestion_name.h"
#include "ui/popups/modal_popup.h"

// The way into the legion: the difficulty, the day's keys, and entry by key or by video. Every way leads to the
// squad picker, which starts the run; no key is taken here.
class PopupLegionIntro : public ModalPopup {
public:
    PopupLegionIntro() : ModalPopup(SecondZonePopupType::LegionIntro) {}

    void Bind(Binder& bind) override {
        ModalPopup::Bind(bind);
        BIND(m_difficultyText, m_rewardText, m_imageDifficulty, m_difficultySprites, m_buttonPrev, m_buttonNext);
        BIND(m_prevImage, m_nextImage, m_grayColor, m_buttonEnter, m_ticketObject, m_ticketText, m_buttonEnterAd);
        BIND(m_ticketAdObject, m_adTicketText, m_buttonSprites, m_buttonEnterAdText, m_buttonSweep, m_audioEnter);
        BIND_ACTIONS(EnterOnClick, EnterAdOnClick, SweepOnclick, InfoModeOnClick, CloseOnClick);
    }

    void OnStart() override {
        ModeModel::quickSweepLegion = false;
        if (ModeModel::modeSweepLevels().Get(PlayMode::Legion) < 0) {
            ModeModel::UpdateModeSweepLevel(PlayMode::Legion, modeLevel() - 1);
        }
        m_modeConfig = ModeModel::config->GetModeConfig<LegionConfig>(PlayMode::Legion);
        // The mode table may leave the legion out: it then has no difficulty past the first and no daily tickets,
        // rather than crash the game reading a table that is not there.
        m_maxLevel = m_modeConfig ? m_modeConfig->MaxLevel() : 0;
        const int shown = MainModel::currentLegionDifficulty;
        UpdateDifficulty(shown < 0 ? modeLevel() : shown);
        UpdateInfor();
        Listen(GameController::updateResourceEvent, &PopupLegionIntro::OnUpdateResource);
        if (QuestModel::totalQuestCompleted() < RemoteConfig::questActivateDifficultyArrowDungeon) {
            m_buttonPrev->node().SetActive(false);
            m_buttonNext->node().SetActive(false);
            return;
        }
        m_buttonNext->node().Add<HoldButton>().RegisterEvent(Guard(&PopupLegionIntro::NextOnClick));
        m_buttonPrev->node().Add<HoldButton>().RegisterEvent(Guard(&PopupLegionIntro::PrevOnClick));
    }

private:
    // The popup is the legion's alone, so its mode is named where it is read rather than kept (`m_modeIndex`).
    static int modeLevel() { return ModeModel::modeLevels().Get(PlayMode::Legion); }
    int ticketsPerDay() const { return m_modeConfig ? m_modeConfig->ticketRenewPerDay : 0; }

    // A remembered or saved level above the table (one that lost rows) is shown as the table's last, and one above
    // the mode level as the mode level: a locked difficulty must not be entered past the arrows that bound it.
    void UpdateDifficulty(int level) {
        level = std::clamp(level, 0, std::min(modeLevel(), m_maxLevel));
        MainModel::currentLegionDifficulty = level;
        m_currentLevel = level;
        const bool canPrev = level > 0;
        const bool canNext = level < std::min(modeLevel(), m_maxLevel);
        m_buttonPrev->SetInteractable(canPrev);
        m_prevImage->SetColor(canPrev ? Color{} : m_grayColor);
        m_buttonNext->SetInteractable(canNext);
        m_nextImage->SetColor(canNext ? Color{} : m_grayColor);
        m_imageDifficulty->SetSprite(m_difficultySprites.at(level < modeLevel() ? 0 : 1));
        m_difficultyText->SetText(std::to_string(level + 1));
        m_rewardText->SetText(fmt::format("Lv {}", level + 1));
        m_hasQuickSweep = ModeModel::modeSweepLevels().Get(PlayMode::Legion) >= level;
        // The engine greys an image of itself, so the popup keeps no grey material (`m_grayScale`).
        m_buttonSweep->image()->SetGrey(!m_hasQuickSweep);
    }

    void UpdateInfor() {
        const int tickets = ModeModel::modeTickets().Get(PlayMode::Legion) +
                            static_cast<int>(MainModel::GetResource(ResourceType::LegionTicket)) +
                            ModeModel::modeVipSweepTickets().Get(PlayMode::Legion);
        const int adTickets = ModeModel::modeAdTickets().Get(PlayMode::Legion);
        m_buttonEnter->node().SetActive(tickets > 0);
        m_ticketObject->SetActive(tickets > 0);
        m_buttonEnterAd->node().SetActive(tickets <= 0);
        m_ticketAdObject->SetActive(tickets <= 0);
        const int usable = tickets + (MainModel::removeAd() ? adTickets : 0);
        m_buttonSweep->node().SetActive(usable > 0 && VipSweepModel::unlockSweep());
        const int look = adTickets <= 0 ? 0 : (RemoteConfig::changeColorDungeonButtonAd ? 2 : 1);
        m_buttonEnterAd->image()->SetSprite(m_buttonSprites.at(look));
        m_ticketText->SetText(fmt::format("{}/{}", tickets, ticketsPerDay()));
        m_adTicketText->SetText(fmt::format("<sprite name=\"icon_ads\">{}/{}", adTickets, ticketsPerDay()));
        const bool noIcon = MainModel::removeAd() || tickets > 0;
        m_buttonEnterAdText->SetVariable("icon-ad", noIcon ? std::string() : std::string("<sprite name=\"icon_ads\">"));
    }

    void OnUpdateResource(ResourceType type, double) {
        if (type == ResourceType::LegionTicket) UpdateInfor();
    }

    void NextOnClick() { UpdateDifficulty(m_currentLevel + 1); }
    void PrevOnClick() { UpdateDifficulty(m_currentLevel - 1); }

    void ToHeroSelect() {
        ModeModel::currentLevelLegion = m_currentLevel;
        Close();
        GameController::OpenSecondZonePopup(SecondZonePopupType::LegionSelectCharacter, true);
    }

    void EnterOnClick() {
        TrackingManager::Impression("ENTER_HEROLEGION");
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        SoundManager::PlaySound(m_audioEnter);
        ToHeroSelect();
    }

    void EnterAdOnClick() {
        if (ModeModel::modeAdTickets().Get(PlayMode::Legion) <= 0) {
            SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
            return ModeController::NotEnoughKey(PlayMode::Legion);
        }
        TrackingManager::Impression("ENTER_HEROLEGION");
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        AdsManager::ShowVideoReward("WATCH_AD_MODE_HEROLEGION", [self = Ref<PopupLegionIntro>(this)] {
            ModeController::UpdateModeAdTicket(PlayMode::Legion, -1);
            ModeController::UpdateModeTicket(PlayMode::Legion, 1);
            // A popup already gone has no difficulty to hand on, and reading it would crash the game; the ticket the
            // video paid for stays the player's.
            if (!self) return;
            self->ToHeroSelect();
            SoundManager::PlaySound(self->m_audioEnter);
        });
    }

    void SweepOnclick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        if (!VipSweepModel::hasBoughtVipSweep())
            return GameController::SuggestIAP(IAPSuggestionName::PRODUCT_VIP_SWEEP);
        if (!m_hasQuickSweep) return;
        ModeModel::currentLevelLegion = m_currentLevel;
        const int difficulty = m_currentLevel;
        const int held = static_cast<int>(MainModel::GetResource(ResourceType::LegionTicket)) +
                         ModeModel::modeTickets().Get(PlayMode::Legion);
        if (held == 0 && ModeModel::modeAdTickets().Get(PlayMode::Legion) > 0 && MainModel::removeAd()) {
            AdsManager::ShowVideoReward("WATCH_AD_MODE_HEROLEGION", [difficulty] {
                ModeController::UpdateModeAdTicket(PlayMode::Legion, -1);
                ModeController::UpdateModeTicket(PlayMode::Legion, 1);
                ModeController::QuickSweepDungeon(PlayMode::Legion, difficulty);
            });
            return;
        }
        ModeController::QuickSweepDungeon(PlayMode::Legion, difficulty);
    }

    void InfoModeOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        GameController::ShowDescription(DescriptionType::ModeLegion, node().position());
    }

    void CloseOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_UI_CLOSE);
        Close();
    }

    void OnAndroidBack() override { Close(); }

    const LegionConfig* m_modeConfig = nullptr;
    int m_maxLevel = 0;
    int m_currentLevel = 0;
    bool m_hasQuickSweep = false;
    Ref<Label> m_difficultyText, m_rewardText;
    Ref<Image> m_imageDifficulty;
    std::vector<SpriteName> m_difficultySprites;
    Ref<Button> m_buttonPrev, m_buttonNext;
    Ref<Image> m_prevImage, m_nextImage;
    Color m_grayColor;
    Ref<Button> m_buttonEnter;
    Ref<Node> m_ticketObject;
    Ref<Label> m_ticketText;
    Ref<Button> m_buttonEnterAd;
    Ref<Node> m_ticketAdObject;
    Ref<Label> m_adTicketText;
    std::vector<SpriteName> m_buttonSprites;
    Ref<Label> m_buttonEnterAdText;
    Ref<Button> m_buttonSweep;
    SoundName m_audioEnter;
};

REGISTER_COMPONENT(PopupLegionIntro);
