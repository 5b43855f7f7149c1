#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "engine/app/application.h"
#include "engine/ui/widgets.h"
#include "modes/core/dungeon_configs.h"
#include "modes/core/mode_controller.h"
#include "modes/core/mode_model.h"
#include "modes/popups/reward_list.h"
#include "rewards/reward_grant.h"
#include "services/sound_manager.h"
#include "services/tracking_manager.h"
#include "ui/popups/modal_popup.h"

namespace {

constexpr float TRANSITION_SECONDS = 0.2f;

// The reward of a difficulty, within the mode's table. The mode table may leave a mode out: its win then pays 0
// rather than crash the game reading a table that is not there.
double RewardValue(PlayMode mode, int difficulty) {
    const PlayModeConfig* config = ModeModel::config->GetModeConfig(mode);
    if (const auto* boss = dynamic_cast<const BossRushConfig*>(config)) return boss->GetRewardValue(difficulty);
    if (const auto* gold = dynamic_cast<const GoldRushConfig*>(config)) return gold->GetRewardValue(difficulty);
    if (const auto* raid = dynamic_cast<const VillageRaidConfig*>(config)) return raid->GetRewardValue(difficulty);
    return 0;
}

void PayModeReward(PlayMode mode, double amount) {
    // Written with this frame, with the entry the win spent: a game ended before the next save would lose the pay.
    RewardGrant::SaveWithThisFrame();
    switch (mode) {
        case PlayMode::BossRush:
            GameController::UpdateTotalGem(amount);
            TrackingManager::ResourceSourceCostCenterV2("gem", amount, CostCenterItemSource::bossrush);
            break;
        case PlayMode::GoldRush:
            GameController::UpdateTotalCoin(amount);
            TrackingManager::ResourceSourceCostCenterV2("coin", amount, CostCenterItemSource::goldrush);
            break;
        case PlayMode::VillageRaid: GameController::UpdateResource(ResourceType::Fork, amount, true); break;
        default: break;
    }
}

struct WinMember {
    PlayMode mode;
    SecondZonePopupType type;
    ResourceType paid;
    int* rememberedDifficulty;
};

// A run at the mode's level raises it; the entry popup then offers the new level.
void RaiseModeLevel(const WinMember& member, int difficulty) {
    if (difficulty != ModeModel::modeLevels().Get(member.mode)) return;
    ModeModel::UpdateModeSweepLevel(member.mode, difficulty);
    ModeController::UpdateModeLevel(member.mode, 1);
    *member.rememberedDifficulty = ModeModel::modeLevels().Get(member.mode);
}

// The result of a won or swept run that pays one amount: it raises the mode level when the run was at it, and pays
// on the claim. A pause or a quit before the claim pays at once, so that closing the game there loses nothing.
// The three popups are one design that differs only in its member row, so they share this one body rather than
// three copies whose steps could drift apart; each is still a component of its own, made from its own template.
class PopupModeWin : public ModalPopup {
public:
    explicit PopupModeWin(const WinMember& member) : ModalPopup(member.type), m_member(member) {}

    void Bind(Binder& bind) override {
        ModalPopup::Bind(bind);
        BIND(m_rewardText, m_audioClaim);
        BIND_ACTIONS(ClaimOnClick);
    }

    void OnCreate() override {
        m_difficulty = ModeModel::currentDifficultyMode;
        TrackCompletion();
        m_reward = RewardValue(m_member.mode, m_difficulty);
        m_rewardText->SetText(GameUtils::DoubleToString(m_reward, 0));

        RaiseModeLevel(m_member, m_difficulty);
        Listen(Application::pauseEvent, [this](bool paused) {
            if (paused) Pay();
        });
        Listen(Application::quitEvent, &PopupModeWin::Pay);
    }

private:
    void TrackCompletion() const {
        switch (m_member.mode) {
            case PlayMode::BossRush:
                TrackingManager::CompleteBossRush(m_difficulty);
                TrackingManager::LevelEndCompleteCostCenterV2("bossrush", m_difficulty);
                break;
            case PlayMode::GoldRush:
                TrackingManager::CompleteGoldRush(m_difficulty);
                TrackingManager::LevelEndCompleteCostCenterV2("goldrush", m_difficulty);
                break;
            default: TrackingManager::CompleteVillageRaid(m_difficulty); break;
        }
    }

    // Once, whichever comes first: the claim, a pause or a quit, or a pause before the claim would have the claim pay
    // the run a second time. The owed entry goes in the same write.
    void Pay() {
        if (std::exchange(m_paid, true)) return;
        PayModeReward(m_member.mode, m_reward);
        ModeModel::owedWinRewards.Edit([this](auto& owed) { owed.erase(m_member.mode); });
    }

    void ClaimOnClick() {
        // A second tap while the popup closes would fly the icons again and start a second return to the campaign.
        if (m_claimed) return;
        m_claimed = true;
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        SoundManager::PlaySound(m_audioClaim);
        Pay();
        GameController::UpdateResourceUI(m_member.paid, node().position(), std::nullopt, m_reward, nullptr,
                                         CurrencyEffectPosition::Zone2);
        Close();
        GameController::UpdateBattleSpeed(GameConstant::DEFAULT_BATTLE_SPEED);
        GameController::SceneTransition(TRANSITION_SECONDS, [] { GameController::StartMode(PlayMode::Normal, -1); });
    }

    // The reward is always claimed through the button.
    void OnAndroidBack() override {}

    const WinMember& m_member;
    Ref<Label> m_rewardText;
    SoundName m_audioClaim;
    int m_difficulty = 0;
    double m_reward = 0;
    bool m_paid = false;
    bool m_claimed = false;
};

const WinMember BOSS_RUSH{PlayMode::BossRush, SecondZonePopupType::BossRushWin, ResourceType::Gem,
                          &MainModel::currentBossRushDifficulty};
const WinMember GOLD_RUSH{PlayMode::GoldRush, SecondZonePopupType::GoldRushWin, ResourceType::Coin,
                          &MainModel::currentGoldRushDifficulty};
const WinMember VILLAGE_RAID{PlayMode::VillageRaid, SecondZonePopupType::VillageRaidWin, ResourceType::Fork,
                             &MainModel::currentVillageRaidDifficulty};

const WinMember* MemberOf(PlayMode mode) {
    for (const WinMember* member : {&BOSS_RUSH, &GOLD_RUSH, &VILLAGE_RAID}) {
        if (member->mode == mode) return member;
    }
    return nullptr;
}

}  // namespace

void BookModeWin(PlayMode mode, int difficulty) {
    // Only the three runs that pay one amount are owed here; the other modes pay through results of their own, and an
    // entry booked for one would only stand in the save until the next start to pay nothing.
    if (!MemberOf(mode)) return;
    ModeModel::owedWinRewards.Edit([&](auto& owed) { owed[mode] = difficulty; });
}

void PayOwedModeRewards() {
    const auto owed = ModeModel::owedWinRewards();
    // Nothing owed, as at nearly every start: an empty write would still stamp the save as played now, and a newer
    // copy in the cloud would then lose to it at the next sync.
    if (owed.empty()) return;
    for (const auto& [mode, difficulty] : owed) {
        // A game that ended before its result popup was made has not raised the level yet; one made has. A damaged
        // save may name another mode, which has no level of this kind to raise and is paid nothing.
        if (const WinMember* member = MemberOf(mode)) RaiseModeLevel(*member, difficulty);
        PayModeReward(mode, RewardValue(mode, difficulty));
    }
    ModeModel::owedWinRewards.Set({});
}

class PopupBossRushWin : public PopupModeWin {
public:
    PopupBossRushWin() : PopupModeWin(BOSS_RUSH) {}
};
class PopupGoldRushWin : public PopupModeWin {
public:
    PopupGoldRushWin() : PopupModeWin(GOLD_RUSH) {}
};
class PopupVillageRaidWin : public PopupModeWin {
public:
    PopupVillageRaidWin() : PopupModeWin(VILLAGE_RAID) {}
};

REGISTER_COMPONENT(PopupBossRushWin);
REGISTER_COMPONENT(PopupGoldRushWin);
REGISTER_COMPONENT(PopupVillageRaidWin);
