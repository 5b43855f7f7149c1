#include <fmt/format.h>

#include <functional>
#include <vector>

#include "core/scene/ui_stack_manager.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "heroes/roster/character_model.h"
#include "quests/battle_pass/battle_pass_controller.h"
#include "services/sound_manager.h"

// The reward that an ended season still owes, shown one at a time. Each is marked claimed and credited the
// moment it is shown, so the popup only shows what is already paid; a hero or a box shows its own screen, and
// this one waits until that closes.
class BattlePassRewardPassUI : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_panel, m_rewardContainer, m_titlePassReward, m_textTapContinue, m_rewardIcon, m_rewardText, m_effects);
        BIND_OPTIONAL(m_audioClaimReward);
        BIND_ACTIONS(CloseOnClick);
    }

    void OnCreate() override {
        Listen(BattlePassController::showBattlePassRewardPassEvent, &BattlePassRewardPassUI::OnBattlePassRewardPass);
    }

private:
    static constexpr float SCALE_SECONDS = 0.3f;

    // The season's button hands each entry out with the step to its next one.
    void OnBattlePassRewardPass(const std::string& id, const PassRewardOwed& entry,
                                const std::function<void()>& callback) {
        m_callBack = callback;
        const SeasonBattlePassConfig* season = BattlePassModel::config->GetSeasonBattlePass(id);
        const RewardBattlePass* reward = BattlePassModel::config->GetRewardBattlePass(entry.rewardId);
        // An ended season's entries come from its own rows, whose rewards the table's reader requires; an event that
        // names a season or reward the table lacks would still be read through a null row here and crash. The entries
        // left then wait, unmarked, for the next start.
        if (!season || !reward) return;
        m_titlePassReward->Show();

        if (entry.level < 0) {
            BattlePassModel::UpdateBonusChestBattlePasses(id, -1);
        } else {
            const auto [level, premiumClaimed, freeClaimed] =
                BattlePassModel::GetStatusRewardBattlePass(id, entry.level);
            BattlePassModel::UpdateStatusRewardBattlePass(
                id, {entry.level, premiumClaimed || entry.isPremium, freeClaimed || !entry.isPremium});
        }

        const BattlePassType track = entry.isPremium ? BattlePassType::PremiumPass : BattlePassType::NormalPass;
        switch (reward->rewardType) {
            case RewardBattlePassType::Hero:
                // A hero already owned is granted nothing and no close event comes: waited for, the popup would hang
                // on its title and the rewards still owed would never be handed out.
                if (CharacterModel::IsCharacterCollected(reward->characterId)) {
                    StartRoutine(IDismiss());
                    return;
                }
                [[fallthrough]];
            case RewardBattlePassType::SummonBox:
            case RewardBattlePassType::LargeSummonBox:
            case RewardBattlePassType::MegaSummonBox:
                BattlePassController::CreditReward(*reward, track);
                Listen(BattlePassController::closeCollectCharacterEffectEvent,
                       &BattlePassRewardPassUI::OnCloseCollectCharacterEffect);
                return;
            default: break;
        }
        BattlePassController::CreditReward(*reward, track);
        m_canClose = false;
        // On the back key's stack: with nothing else open the key would open the quit popup, and the modal popups
        // lie under this overlay, so that popup would wait there unseen behind the rewards still to come. The key
        // does nothing here; a tap closes the reward. A reward shown over one still up keeps the place the first took.
        if (!m_panel->active()) UIStackManager::AddPopup(this);
        m_panel->Show();
        m_textTapContinue->Show();
        if (!m_audioClaimReward.empty()) SoundManager::PlaySound(m_audioClaimReward);
        for (const Ref<Node>& effect : m_effects) {
            effect->Hide();
            effect->Show();
        }
        m_rewardIcon->SetSprite(reward->rewardIcon);
        m_rewardIcon->SetNativeSize();
        m_rewardText->SetText(fmt::format("x{}", reward->rewardAmount));
        m_rewardDisplayTweener.Kill();
        m_rewardContainer->SetScale(0);
        m_rewardDisplayTweener =
            Tween::Scale(m_rewardContainer, 1, SCALE_SECONDS).Ease(Ease::OutBack).OnComplete(this, [this] {
                m_canClose = true;
            });
    }

    Routine IDismiss() {
        co_await NextFrame();
        m_titlePassReward->Hide();
        m_callBack();
    }

    void OnCloseCollectCharacterEffect() {
        m_titlePassReward->Hide();
        StopListening(BattlePassController::closeCollectCharacterEffectEvent);
        m_callBack();
    }

    void CloseOnClick() {
        if (!m_canClose) return;
        m_canClose = false;
        m_rewardDisplayTweener.Kill();
        m_rewardDisplayTweener =
            Tween::Scale(m_rewardContainer, 0, SCALE_SECONDS).Ease(Ease::InBack).OnComplete(this, [this] {
                m_titlePassReward->Hide();
                m_textTapContinue->Hide();
                m_panel->Hide();
                UIStackManager::RemovePopup(this);
                m_callBack();
            });
    }

    Ref<Node> m_panel, m_rewardContainer, m_titlePassReward, m_textTapContinue;
    Ref<Image> m_rewardIcon;
    Ref<Label> m_rewardText;
    std::vector<Ref<Node>> m_effects;
    SoundName m_audioClaimReward;
    Tween m_rewardDisplayTweener;
    std::function<void()> m_callBack;
    bool m_canClose = false;
};

REGISTER_COMPONENT(BattlePassRewardPassUI);
