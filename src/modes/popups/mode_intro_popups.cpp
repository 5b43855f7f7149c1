#include <fmt/format.h>

#include <optional>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "engine/ui/widgets.h"
#include "modes/core/dungeon_configs.h"
#include "modes/core/mode_controller.h"
#include "modes/core/mode_model.h"
#include "modes/core/views/hold_button.h"
#include "quests/main/quest_model.h"
#include "rewards/vip_sweep/vip_sweep_model.h"
#include "services/ads_manager.h"
#include "services/remote_config.h"
#include "services/sound_manager.h"
#include "services/tracking_manager.h"
#include "store/offers/iap_suggestion_name.h"
#include "ui/popups/modal_popup.h"

namespace {

constexpr const char* ICON_ADS = R"(<sprite name="icon_ads">)";
constexpr const char* VIP_SWEEP_OFFER = IAPSuggestionName::PRODUCT_VIP_SWEEP;
const Color WHITE{1, 1, 1, 1};

// What tells one entry popup from another.
struct IntroMember {
    // The mode as its PlayMode, whose number is the popup's mode index, as the mode operations take it.
    PlayMode mode;
    SecondZonePopupType type;
    // Null for the dwarven king, who is always fought from his first bar.
    int* rememberedDifficulty;
    DescriptionType description;
    std::optional<TutorialUIType> tutorial;
    const char* impression;
    const char* placement;
    // Whether a tap on enter plays the click before the mode's own sound.
    bool clickOnEnter;
};

// The entry popup of a play mode: the difficulty to play and its reward, the entries left, and the ways in.
// Entering spends nothing; a won run spends the entry. The five popups are one design, so they share this class and
// differ only by their member rows below. The video caption's variable is set on its label, which holds the
// localized string (no `m_buttonAdStringEvent` binding), and the popup needs no read-out of its mode beyond its
// member row (`m_modeIndex`).
class PopupModeIntro : public ModalPopup {
public:
    explicit PopupModeIntro(const IntroMember& member) : ModalPopup(member.type), m_member(member) {}

    void Bind(Binder& bind) override {
        ModalPopup::Bind(bind);
        BIND(m_ticketText, m_adTicketText, m_buttonEnterAdText, m_buttonEnter, m_buttonEnterAd, m_buttonSweep);
        BIND(m_ticketObject, m_ticketAdObject, m_buttonSprites, m_audioEnter);
        BIND(m_difficultyText, m_rewardText, m_buttonPrev, m_buttonNext, m_prevImage, m_nextImage);
        BIND(m_grayColor, m_imageDifficulty, m_difficultySprites);
        BIND(m_highestRecordText, m_highestLevelText);
        BIND_ACTIONS(EnterOnClick, EnterAdOnClick, SweepOnclick, InfoModeOnClick, CloseOnClick, NextOnClick,
                     PrevOnClick);
    }

    void OnCreate() override {
        Listen(GameController::updateResourceEvent, &PopupModeIntro::OnUpdateResource);
        m_modeConfig = ModeModel::config->GetModeConfig(m_member.mode);
        // Without its mode's table the popup has nothing to show or play, and stays as laid out: reading the missing
        // table's levels and tickets would crash.
        if (!m_modeConfig) return;
        if (!m_member.rememberedDifficulty) {
            UpdateHighestRecord();
            UpdateInfor();
            return;
        }
        m_maxLevel = m_modeConfig->MaxLevel();
        const int remembered = *m_member.rememberedDifficulty;
        UpdateDifficulty(remembered >= 0 ? remembered : modeLevel());
        UpdateInfor();

        if (QuestModel::totalQuestCompleted() < RemoteConfig::questActivateDifficultyArrowDungeon) {
            m_buttonPrev->node().SetActive(false);
            m_buttonNext->node().SetActive(false);
            return;
        }
        m_buttonNext->node().Add<HoldButton>().RegisterEvent(Guard(&PopupModeIntro::NextOnClick));
        m_buttonPrev->node().Add<HoldButton>().RegisterEvent(Guard(&PopupModeIntro::PrevOnClick));
    }

    // A saved level above the table (one that lost rows) is shown as the table's last, and none goes below the first:
    // the rows are read at the nearest index, so either would show and remember a difficulty the table lacks while it
    // plays and pays the nearest row's.
    void UpdateDifficulty(int level) {
        level = std::clamp(level, 0, m_maxLevel);
        *m_member.rememberedDifficulty = level;
        m_currentLevel = level;

        m_buttonPrev->SetInteractable(level > 0);
        m_buttonNext->SetInteractable(m_currentLevel < std::min(modeLevel(), m_maxLevel));
        m_prevImage->SetColor(m_buttonPrev->interactable() ? WHITE : m_grayColor);
        m_nextImage->SetColor(m_buttonNext->interactable() ? WHITE : m_grayColor);
        m_imageDifficulty->SetSprite(m_difficultySprites.at(m_currentLevel < modeLevel() ? 0 : 1));
        m_difficultyText->SetText(std::to_string(level + 1));
        const std::optional<double> reward = RewardOf(m_currentLevel);
        if (reward) m_rewardText->SetText(GameUtils::DoubleToString(*reward));

        SetSweepable(sweepLevel() >= m_currentLevel);
    }

private:
    // The king's popup shows the best run in place of a difficulty.
    void UpdateHighestRecord() {
        m_damageRecord = ModeModel::dwarvenDamageRecord();
        m_levelRecord = ModeModel::dwarvenLevelRecord();
        GameUtils::SetStringLocalVariable(*m_highestRecordText, "dwarven-highest-record",
                                          GameUtils::DoubleToString(m_damageRecord));
        m_highestLevelText->SetText(std::to_string(m_levelRecord + 1));
        SetSweepable(m_levelRecord != -1 && sweepLevel() >= m_levelRecord);
    }

public:
    void UpdateInfor() {
        const int tickets = Tickets();
        const int adTickets = AdTickets();
        const bool out = tickets <= 0;
        m_buttonEnter->node().SetActive(!out);
        m_ticketObject->SetActive(!out);
        m_buttonEnterAd->node().SetActive(out);
        m_ticketAdObject->SetActive(out);

        const int usable = tickets + (MainModel::removeAd() ? adTickets : 0);
        m_buttonSweep->node().SetActive(usable > 0 && VipSweepModel::unlockSweep());

        const size_t face = adTickets <= 0 ? 0 : (RemoteConfig::changeColorDungeonButtonAd ? 2 : 1);
        m_buttonEnterAd->image()->SetSprite(m_buttonSprites.at(face));

        const int perDay = m_modeConfig->ticketRenewPerDay;
        m_ticketText->SetText(fmt::format("{0}/{1}", tickets, perDay));
        m_adTicketText->SetText(fmt::format("{0}{1}/{2}", ICON_ADS, adTickets, perDay));
        m_buttonEnterAdText->SetVariable("icon-ad", out && !MainModel::removeAd() ? std::string(ICON_ADS) : "");
    }

    void NextOnClick() { UpdateDifficulty(m_currentLevel + 1); }
    void PrevOnClick() { UpdateDifficulty(m_currentLevel - 1); }

private:
    // A mode with no sweep level stored has never been won: read as 0, its first difficulty would sweep unearned.
    int sweepLevel() const { return ModeModel::modeSweepLevels().Get(m_member.mode, -1); }
    int modeLevel() const { return ModeModel::modeLevels().Get(m_member.mode); }
    int Tickets() const {
        // A damaged held amount past any int would turn the count round, and one below 0 would take away the day's own
        // entries.
        const double held = std::clamp(MainModel::GetResource(m_modeConfig->ticketResourceType), 0.0, 1e9);
        return ModeModel::modeTickets().Get(m_member.mode) + static_cast<int>(held);
    }
    int AdTickets() const { return ModeModel::modeAdTickets().Get(m_member.mode); }
    int Difficulty() const { return m_member.rememberedDifficulty ? m_currentLevel : 0; }

    // Only the boss rush, the gold rush and the village raid pay a reward line.
    std::optional<double> RewardOf(int level) const {
        if (const auto* boss = dynamic_cast<const BossRushConfig*>(m_modeConfig)) return boss->GetRewardValue(level);
        if (const auto* gold = dynamic_cast<const GoldRushConfig*>(m_modeConfig)) return gold->GetRewardValue(level);
        if (const auto* raid = dynamic_cast<const VillageRaidConfig*>(m_modeConfig)) return raid->GetRewardValue(level);
        return std::nullopt;
    }

    // The grey of a sweep that cannot be used is the image's own, so no grey material (`m_grayScale`) is kept.
    void SetSweepable(bool sweepable) {
        m_hasQuickSweep = sweepable;
        m_buttonSweep->image()->SetGrey(!sweepable);
    }

    void EnterOnClick() {
        TrackingManager::Impression(m_member.impression);
        if (m_member.clickOnEnter) SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        SoundManager::PlaySound(m_audioEnter);
        GameController::StartMode(m_member.mode, Difficulty());
        MarkEntered();
        Close();
    }

    void EnterAdOnClick() {
        if (AdTickets() <= 0) {
            SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
            ModeController::NotEnoughKey(m_member.mode);
            return;
        }
        TrackingManager::Impression(m_member.impression);
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        // A video that pays after the popup has closed starts nothing and spends no ad ticket: the run would start
        // from a popup no longer shown.
        AdsManager::ShowVideoReward(m_member.placement, Guard([this] {
                                        ModeController::UpdateModeAdTicket(m_member.mode, -1);
                                        ModeController::UpdateModeTicket(m_member.mode, 1);
                                        GameController::StartMode(m_member.mode, Difficulty());
                                        MarkEntered();
                                        Close();
                                        SoundManager::PlaySound(m_audioEnter);
                                    }));
    }

    void SweepOnclick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        if (!VipSweepModel::hasBoughtVipSweep()) return GameController::SuggestIAP(VIP_SWEEP_OFFER);
        if (!m_hasQuickSweep) return;

        const PlayMode mode = m_member.mode;
        const int tickets = Tickets();
        const int adTickets = AdTickets();
        const int difficulty = m_member.rememberedDifficulty ? *m_member.rememberedDifficulty : -1;
        if (tickets == 0 && adTickets >= 1 && MainModel::removeAd()) {
            AdsManager::ShowVideoReward(m_member.placement, [mode, difficulty] {
                ModeController::UpdateModeAdTicket(mode, -1);
                ModeController::UpdateModeTicket(mode, 1);
                ModeController::QuickSweepDungeon(mode, difficulty);
            });
        } else if (tickets > 0) {
            ModeController::QuickSweepDungeon(mode, difficulty);
        }
    }

    // The secret room's "new" notice goes out at the first entry.
    void MarkEntered() {
        if (m_member.mode != PlayMode::SecretUndeadRoom || ModeModel::showNoticeSecretUndeadRoom()) return;
        ModeModel::UpdateSecretUndeadRoomNotice();
        ModeController::UpdateModeNotice(PlayMode::SecretUndeadRoom, false);
    }

    void InfoModeOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        GameController::ShowDescription(m_member.description, {0, 0});
    }

    void CloseOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_UI_CLOSE);
        Close();
    }

    void OnAndroidBack() override { Close(); }

    void OnOpenComplete() override {
        if (m_member.tutorial)
            GameController::UpdateReferenceTutorial(static_cast<int>(*m_member.tutorial), {&m_buttonEnter->node()});
    }

    void OnUpdateResource(ResourceType resource, double /*amount*/) {
        // A popup without its mode's table has no ticket kind to match, and reading the missing table would crash.
        if (m_modeConfig && resource == m_modeConfig->ticketResourceType) UpdateInfor();
    }

    const IntroMember& m_member;

    Ref<Label> m_difficultyText, m_rewardText, m_ticketText, m_adTicketText, m_buttonEnterAdText;
    Ref<Button> m_buttonEnter, m_buttonEnterAd, m_buttonSweep, m_buttonPrev, m_buttonNext;
    Ref<Image> m_prevImage, m_nextImage;
    Color m_grayColor{0.6f, 0.6f, 0.66f, 1};
    Ref<Node> m_ticketObject, m_ticketAdObject;
    // No ad ticket left, ad tickets left, and the same in the remote alternative colour.
    std::vector<SpriteName> m_buttonSprites;
    Ref<Image> m_imageDifficulty;
    // Below the mode level, and the mode level itself.
    std::vector<SpriteName> m_difficultySprites;
    SoundName m_audioEnter;
    Ref<Label> m_highestRecordText, m_highestLevelText;

    PlayModeConfig* m_modeConfig = nullptr;
    int m_currentLevel = 0;
    int m_maxLevel = 0;
    bool m_hasQuickSweep = false;
    double m_damageRecord = 0;
    int m_levelRecord = -1;
};

const IntroMember BOSS_RUSH{PlayMode::BossRush,
                            SecondZonePopupType::BossRushIntro,
                            &MainModel::currentBossRushDifficulty,
                            DescriptionType::ModeBoss,
                            TutorialUIType::PlayBossRush,
                            "ENTER_BOSSRUSH",
                            "WATCH_AD_MODE_BOSSRUSH",
                            true};
const IntroMember GOLD_RUSH{PlayMode::GoldRush,
                            SecondZonePopupType::GoldRushIntro,
                            &MainModel::currentGoldRushDifficulty,
                            DescriptionType::ModeGold,
                            TutorialUIType::PlayGoldRush,
                            "ENTER_GOLDRUSH",
                            "WATCH_AD_MODE_GOLDRUSH",
                            false};
const IntroMember VILLAGE_RAID{PlayMode::VillageRaid,
                               SecondZonePopupType::VillageRaidIntro,
                               &MainModel::currentVillageRaidDifficulty,
                               DescriptionType::ModeVillageRaid,
                               TutorialUIType::PlayVillageRaid,
                               "ENTER_VILLAGERAID",
                               "WATCH_AD_MODE_VILLAGERAID",
                               true};
const IntroMember DWARVEN_KING{PlayMode::DwarvenKing,
                               SecondZonePopupType::DwarvenKingIntro,
                               nullptr,
                               DescriptionType::ModeDwarvenKing,
                               TutorialUIType::PlayBullDemonKing,
                               "ENTER_DWARVENKING",
                               "WATCH_AD_MODE_DWARVENKING",
                               false};
const IntroMember SECRET_ROOM{PlayMode::SecretUndeadRoom,
                              SecondZonePopupType::SecretUndeadRoomIntro,
                              &MainModel::currentSecretUndeadRoomDifficulty,
                              DescriptionType::ModeSecretUndeadRoom,
                              std::nullopt,
                              "ENTER_SECRET_UNDEAD_ROOM",
                              "WATCH_AD_MODE_SECRET_UNDEAD_ROOM",
                              true};

}  // namespace

class PopupBossRushIntro : public PopupModeIntro {
public:
    PopupBossRushIntro() : PopupModeIntro(BOSS_RUSH) {}
};
class PopupGoldRushIntro : public PopupModeIntro {
public:
    PopupGoldRushIntro() : PopupModeIntro(GOLD_RUSH) {}
};
class PopupVillageRaidIntro : public PopupModeIntro {
public:
    PopupVillageRaidIntro() : PopupModeIntro(VILLAGE_RAID) {}
};
class PopupDwarvenKingIntro : public PopupModeIntro {
public:
    PopupDwarvenKingIntro() : PopupModeIntro(DWARVEN_KING) {}
};
class PopupSecretUndeadRoomIntro : public PopupModeIntro {
public:
    PopupSecretUndeadRoomIntro() : PopupModeIntro(SECRET_ROOM) {}
};

REGISTER_COMPONENT(PopupBossRushIntro);
REGISTER_COMPONENT(PopupGoldRushIntro);
REGISTER_COMPONENT(PopupVillageRaidIntro);
REGISTER_COMPONENT(PopupDwarvenKingIntro);
REGISTER_COMPONENT(PopupSecretUndeadRoomIntro);
