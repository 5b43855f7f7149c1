#include "modes/core/views/mode_selecter.h"

#include <fmt/format.h>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "engine/ui/widgets.h"
#include "equipment/rings/ring_controller.h"
#include "equipment/rings/ring_model.h"
#include "modes/core/mode_controller.h"
#include "modes/core/mode_model.h"
#include "modes/legion/legion_owed.h"
#include "modes/popups/reward_list.h"
#include "services/remote_config.h"
#include "services/sound_manager.h"

REGISTER_COMPONENT(ModeSelecter);

namespace {

constexpr int SWEEP_NORMAL_CHESTS = 9;
constexpr int SWEEP_GOLD_CHESTS = 4;

}  // namespace

void ModeSelecter::Bind(Binder& bind) {
    BIND(m_modeNameText, m_ticketText, m_adTicketText, m_buttonEnter, m_buttonEnterAd, m_bg, m_rewardFrame);
    BIND(m_rewardIcon, m_ticketIcon, m_nameBg, m_buttonSprites, m_lock, m_notice, m_noti, m_unlockText);
    BIND_ACTIONS(EnterOnClick, EnterAdOnClick);
}

void ModeSelecter::OnCreate() {
    Listen(GameController::winBattleEvent, &ModeSelecter::OnWinBattle);
    Listen(GameController::failBattleEvent, &ModeSelecter::OnFailBattle);
    Listen(GameController::stageCompleteEvent, &ModeSelecter::CheckUnlock);
    Listen(GameController::questCompletedEvent, &ModeSelecter::CheckUnlock);
    Listen(ModeController::updateModeTicketEvent, &ModeSelecter::OnUpdateModeTicket);
    Listen(GameController::updateResourceEvent, &ModeSelecter::OnUpdateResource);
    Listen(ModeController::updateModeNoticeEvent, &ModeSelecter::OnUpdateModeNotice);
    Listen(ModeController::quickSweepDungeonEvent, &ModeSelecter::OnQuickSweepDungeon);
    // The day's renewal raises no ticket event: the card would show yesterday's entries until the next one.
    Listen(GameController::updateDailyLoginEvent, &ModeSelecter::UpdateUI);
    // Marks this card's own run, so that a second report of its end spends no second key and pays nothing twice.
    Listen(GameController::startModeEvent, [this](PlayMode started, int) { m_running = started == m_mode; });
}

void ModeSelecter::Init(PlayMode mode) {
    m_mode = mode;
    m_playModeConfig = ModeModel::config->GetModeConfig(mode);
    // A mode the table leaves out gets no card: one kept would read its popups, rule and entries from none.
    if (!m_playModeConfig) return node().Destroy();

    CheckUnlock();
    InitUI();
    UpdateUI();
    UpdateReferenceButton();
}

Node& ModeSelecter::buttonEnter() const {
    return m_buttonEnter->node();
}

void ModeSelecter::OnDestroy() {
    // A card on its way out answers no more events of its mode: a run's end reported while the list is taken down
    // would otherwise spend an entry and open a popup from a card that is going away.
    m_playModeConfig = nullptr;
}

void ModeSelecter::EnterOnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    GameController::OpenSecondZonePopup(m_playModeConfig->popupIntro, true);
}

void ModeSelecter::EnterAdOnClick() {
    EnterOnClick();
}

// A run ends once: a second report of the same run neither spends nor pays again.
void ModeSelecter::OnWinBattle(PlayMode mode) {
    if (!Mine(mode) || !std::exchange(m_running, false)) return;
    // The entry spent and what the run pays reach the save in one write: the result popup comes a few frames later,
    // after the entry popup has closed, and a game that ends before it must not have paid the key for nothing. The
    // king's and the secret room's popups draw what they pay as they open, so they spend the entry then.
    if (mode == PlayMode::DwarvenKing || mode == PlayMode::SecretUndeadRoom) {
        ModeModel::entrySpentWithResult = mode;
    } else {
        ModeController::UpdateModeTicket(mode, -1);
        BookModeWin(mode, ModeModel::currentDifficultyMode);
        // The legion's ring is kept in this frame too; the difficulties a full clear unlocks and its box go with it.
        if (mode == PlayMode::Legion && ModeModel::legionFullClear) {
            LegionOwed::BookFullClear(ModeModel::currentLevelLegion);
        }
    }
    GameController::OpenSecondZonePopup(m_playModeConfig->popupWin, true);
}

void ModeSelecter::OnFailBattle(PlayMode mode) {
    // A lost run ends once too: a second report would open the entry popup again behind the first and, for a legion
    // run with a ring in the forge, spend a second entry and show its result popup twice.
    if (!Mine(mode) || !std::exchange(m_running, false)) return;
    if (mode == PlayMode::Legion && RingModel::currentRing) {
        RingController::CollectRing(*RingModel::currentRing);
        ModeController::UpdateModeTicket(mode, -1);
        GameController::OpenSecondZonePopup(m_playModeConfig->popupWin, true);
        GameController::UpdateCollectEquipableItem();
    }
    GameController::OpenSecondZonePopup(m_playModeConfig->popupIntro, true);
    GameController::StartMode(PlayMode::Normal, -1);
}

void ModeSelecter::CheckUnlock() {
    // A stage or quest completed before Init, or after the card began to go, finds no configuration: its rule would be
    // read from none, crashing the game.
    if (!m_playModeConfig) return;
    const UnlockRule& rule = m_playModeConfig->unlock;
    m_unlocked = GameUtils::CheckUnlocked(rule.conditionType, rule.conditionValue);
    m_lock->SetActive(!m_unlocked);
    m_unlockText->SetText(fmt::format(R"(<sprite name="icon_lock"> {})",
                                      GameUtils::UnlockConditionToString(rule.conditionType, rule.conditionValue)));
    UpdateUI();
}

void ModeSelecter::InitUI() {
    m_modeNameText->SetText(GameUtils::GetLocalizedStringByKey(m_playModeConfig->nameLocaleKey));
    m_nameBg->SetSprite(m_playModeConfig->nameBg);
    const auto native = [](Image& image, const SpriteName& sprite) {
        image.SetSprite(sprite);
        image.SetNativeSize();
    };
    native(*m_rewardFrame, m_playModeConfig->rewardFrame);
    native(*m_rewardIcon, m_playModeConfig->rewardIcon);
    native(*m_ticketIcon, m_playModeConfig->ticketIcon);
    native(*m_bg, m_playModeConfig->modeSelectorBackground);
}

void ModeSelecter::UpdateUI() {
    // The same for a day's renewal: the entries per day would be read from no configuration, crashing the game.
    if (!m_playModeConfig) return;
    // The held tickets are counted by the model's one map of modes to their resources
    // (`ModeModel::GetTicketResource`), so the card keeps none of its own (`m_keyValuePairs`).
    const int entries = ModeModel::CountEntries(m_mode);
    const int adEntries = ModeModel::modeAdTickets().Get(m_mode);

    m_buttonEnter->node().SetActive(entries > 0);
    m_buttonEnterAd->node().SetActive(entries <= 0);
    const size_t look = adEntries <= 0 ? 0 : (RemoteConfig::changeColorDungeonButtonAd ? 2 : 1);
    m_buttonEnterAd->image()->SetSprite(m_buttonSprites.at(look));

    const int perDay = m_playModeConfig->ticketRenewPerDay;
    m_ticketText->SetText(fmt::format("{0}/{1}", entries, perDay));
    const std::string adIcon = MainModel::removeAd() ? "" : R"(<sprite name="icon_ads">)";
    m_adTicketText->SetText(fmt::format("{0}{1}/{2}", adIcon, adEntries, perDay));

    if (m_mode == PlayMode::Legion || m_mode == PlayMode::SecretUndeadRoom) {
        const bool entered =
            m_mode == PlayMode::Legion ? ModeModel::showNoticeLegion() : ModeModel::showNoticeSecretUndeadRoom();
        ModeController::UpdateModeNotice(m_mode, m_unlocked && !entered);
    }

    const int counted = entries + (RemoteConfig::showNotiModeRemainAds ? adEntries : 0);
    m_noti->SetActive(m_unlocked && counted > 0);
    m_noti->SetParent(entries > 0 ? m_buttonEnter->node() : m_buttonEnterAd->node());
    if (m_unlocked) ModeController::UpdateNotiModeRemain();
}

void ModeSelecter::UpdateReferenceButton() {
    const auto slot = [this]() -> std::optional<TutorialUIType> {
        switch (m_mode) {
            case PlayMode::BossRush: return TutorialUIType::BossRush;
            case PlayMode::GoldRush: return TutorialUIType::GoldRush;
            case PlayMode::VillageRaid: return TutorialUIType::VillageRaid;
            case PlayMode::DwarvenKing: return TutorialUIType::BullDemonKing;
            default: return std::nullopt;
        }
    }();
    if (slot) GameController::UpdateReferenceTutorial(static_cast<int>(*slot), {Ref<Node>(&m_buttonEnter->node())});
}

void ModeSelecter::OnUpdateModeTicket(PlayMode mode) {
    if (Mine(mode)) UpdateUI();
}

void ModeSelecter::OnUpdateResource(ResourceType resource, double /*amount*/) {
    // Before Init, or once the card goes, there is no configuration: its ticket resource would be read from none and
    // crash the game.
    if (m_playModeConfig && resource == m_playModeConfig->ticketResourceType) UpdateUI();
}

void ModeSelecter::OnUpdateModeNotice(PlayMode mode, bool show) {
    if (Mine(mode)) m_notice->SetActive(show);
}

void ModeSelecter::OnQuickSweepDungeon(PlayMode mode, int difficulty) {
    if (!Mine(mode)) return;
    switch (mode) {
        case PlayMode::DwarvenKing:
            ModeModel::currentDwarvenResult = {ModeModel::dwarvenDamageRecord(), ModeModel::dwarvenLevelRecord()};
            break;
        case PlayMode::Legion: ModeModel::quickSweepLegion = true; break;
        case PlayMode::SecretUndeadRoom:
            ModeModel::currentDifficultyMode = difficulty;
            ModeModel::InitSecretUndeadRoomReward();
            ModeModel::currentSecretUndeadRoomReward = {{EarringChestType::Normal, SWEEP_NORMAL_CHESTS},
                                                        {EarringChestType::Gold, SWEEP_GOLD_CHESTS}};
            // The flag of a room cleared before would let this sweep, made at the mode's level, raise the level.
            ModeModel::undeadRoomWin = false;
            break;
        default: ModeModel::currentDifficultyMode = difficulty; break;
    }
    GameController::CloseSecondZonePopup(m_playModeConfig->popupIntro, true);
    // A sweep starts no run, so it marks its own: its win would otherwise be taken for a second report and neither
    // spend nor pay. A legion sweep is marked by the run its hero selection starts.
    m_running = mode != PlayMode::Legion;
    if (mode == PlayMode::Legion) {
        GameController::OpenSecondZonePopup(SecondZonePopupType::LegionSelectCharacter, true);
    } else {
        GameController::WinBattle(mode);
    }
}
