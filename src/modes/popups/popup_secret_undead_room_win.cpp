#include "core/config_loader.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/skeleton/skeleton.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "equipment/items/earring_config.h"
#include "modes/core/mode_controller.h"
#include "modes/core/mode_model.h"
#include "modes/popups/reward_list.h"
#include "services/sound_manager.h"
#include "ui/popups/modal_popup.h"
#include "ui/ui_config.h"

namespace {

constexpr float ATTACK_SPEED = 3;
constexpr float CHEST_PANEL_HEIGHT = 850;
constexpr float CHEST_PANEL_SECONDS = 0.75f;

}  // namespace

// The result of a secret room run, cleared or not: every chest gained becomes slots of random earrings of the
// difficulty played, granted at once, while the two chests open one by one and count down.
class PopupSecretUndeadRoomWin : public ModalPopup {
public:
    PopupSecretUndeadRoomWin() : ModalPopup(SecondZonePopupType::SecretUndeadRoomWin) {}

    void Bind(Binder& bind) override {
        ModalPopup::Bind(bind);
        m_list.Bind(bind);
        BIND(m_normalChest, m_goldChest, m_normalChestCounterText, m_goldChestCounterText, m_normalChestDisplay);
        BIND(m_goldChestDisplay, m_chestDisplay, m_audioAppear, m_audioFinal, m_rewardList, m_settledListBottom);
        BIND_ACTIONS(CloseOnClick);
    }

    void OnCreate() override {
        m_slots = 0;
        m_modeConfig = ModeModel::config->GetModeConfig<SecretUndeadRoomConfig>(PlayMode::SecretUndeadRoom);
        m_difficulty = ModeModel::currentDifficultyMode;
        SoundManager::PlaySound(m_audioAppear);

        const PlayMode room = PlayMode::SecretUndeadRoom;
        if (m_difficulty == ModeModel::modeLevels().Get(room) && ModeModel::undeadRoomWin) {
            ModeModel::UpdateModeSweepLevel(room, m_difficulty);
            ModeController::UpdateModeLevel(room, 1);
            MainModel::currentSecretUndeadRoomDifficulty = ModeModel::modeLevels().Get(room);
        }

        m_normalChestCollected = ModeModel::currentSecretUndeadRoomReward.Get(EarringChestType::Normal);
        m_goldChestCollected = ModeModel::currentSecretUndeadRoomReward.Get(EarringChestType::Gold);
        const EarringConfig& earrings = *ConfigLoader::instance().earringConfig;
        m_slots = m_normalChestCollected * earrings.GetChestSlotReward(EarringChestType::Normal) +
                  m_goldChestCollected * earrings.GetChestSlotReward(EarringChestType::Gold);
        m_earringChestRewards = earrings.GetRandomEarringsByDifficulty(m_difficulty, m_slots);

        m_normalChestCounterText->SetText(std::to_string(m_normalChestCollected));
        m_goldChestCounterText->SetText(std::to_string(m_goldChestCollected));
        m_normalChestDisplay->SetText(std::to_string(m_normalChestCollected));
        m_goldChestDisplay->SetText(std::to_string(m_goldChestCollected));

        m_list.m_buttonClose->Hide();
        Listen(m_normalChest->completeEvent, &PopupSecretUndeadRoomWin::OnNormalChestAnimComplete);
        Listen(m_goldChest->completeEvent, &PopupSecretUndeadRoomWin::OnGoldChestAnimComplete);
        m_normalChest->SetAnimation(0, ANIM_APPEAR, false);
        m_goldChest->SetAnimation(0, ANIM_APPEAR, false);

        CollectReward();
        // The card leaves the entry to this frame, which pays the chests, so that a game ended before it keeps the key.
        ModeController::SpendEntryWithResult(PlayMode::SecretUndeadRoom);
        StartRoutine(IShowReward(this));
    }

private:
    // The chests' animations, all on track 0.
    static constexpr const char* ANIM_APPEAR = "appear";
    static constexpr const char* ANIM_IDLE = "idle";
    static constexpr const char* ANIM_OPEN = "open";
    static constexpr const char* ANIM_ATTACK = "attack";
    static constexpr const char* ANIM_ATTACK_END = "attack_end";

    // Reward by reward: a new earring books its first-copy bonus and is collected, so that a second reward of it
    // finds it owned and books nothing.
    void CollectReward() {
        for (const EarringChestReward& reward : m_earringChestRewards) {
            // A slot of no copies, which the catalogue allows, grants nothing: its bonus would stay booked on an
            // earring still not owned, and again for every such slot.
            if (reward.amount <= 0) continue;
            const Earring& earring = *reward.equippableItem;
            if (!MainModel::IsEquippableItemCollected(earring.itemID)) earring.BookFirstCopy(StatsSource::Earring);
            MainModel::CollectEquippableItem(earring.itemID, reward.amount);
            GameController::ShowSummonResult({}, {}, false, false);
        }
        GameController::UpdateCollectEquipableItem();
    }

    static Routine IShowReward(Ref<PopupSecretUndeadRoomWin> self) {
        for (size_t i = 0; i < self->m_earringChestRewards.size(); ++i) {
            const EarringChestReward& reward = self->m_earringChestRewards[i];
            const EquippableItem& earring = *reward.equippableItem;
            self->m_list.Reveal(self->m_list.SpawnItem(UIConfig::Get().GetRarityFrame(earring.rarity), earring.itemIcon,
                                                       std::to_string(reward.amount)));
            co_await Seconds(self->m_list.m_timeBetweenItems);
        }
        self->m_list.ShowClose();
    }

    using Step = Routine (*)(Ref<PopupSecretUndeadRoomWin>);

    // One "attack" pass for each chest of the kind, at triple speed, counting down; after the last, "attack_end" and
    // the next step.
    void CountOpening(Skeleton& chest, int& counter, int gained, Label& text, Step next) {
        ++counter;
        if (counter > gained) return;
        if (counter == gained) {
            chest.timeScale = 1;
            chest.SetAnimation(0, ANIM_ATTACK_END, true);
            StartRoutine(next(this));
        }
        text.SetText(std::to_string(gained - counter));
    }

    void OnNormalChestAnimComplete(const std::string& animation) {
        if (animation == ANIM_APPEAR) {
            if (m_normalChestCollected > 0) return void(m_normalChest->SetAnimation(0, ANIM_OPEN, false));
            m_normalChest->SetAnimation(0, ANIM_IDLE, true);
            StartRoutine(IDelayAnimGoldChest(this));
        } else if (animation == ANIM_OPEN) {
            m_normalChest->timeScale = ATTACK_SPEED;
            m_normalChest->SetAnimation(0, ANIM_ATTACK, true);
        } else if (animation == ANIM_ATTACK) {
            CountOpening(*m_normalChest, m_normalChestAttackCounter, m_normalChestCollected, *m_normalChestCounterText,
                         &IDelayAnimGoldChest);
        }
    }

    void OnGoldChestAnimComplete(const std::string& animation) {
        if (animation == ANIM_APPEAR) {
            m_goldChest->SetAnimation(0, ANIM_IDLE, true);
        } else if (animation == ANIM_OPEN) {
            m_goldChest->timeScale = ATTACK_SPEED;
            m_goldChest->SetAnimation(0, ANIM_ATTACK, true);
        } else if (animation == ANIM_ATTACK) {
            CountOpening(*m_goldChest, m_goldChestAttackCounter, m_goldChestCollected, *m_goldChestCounterText,
                         &IDelayShowRewardDisplay);
        }
    }

    static Routine IDelayAnimGoldChest(Ref<PopupSecretUndeadRoomWin> self) {
        co_await Seconds(0.1);
        if (self->m_goldChestCollected <= 0) {
            self->StartRoutine(IDelayShowRewardDisplay(self));
        } else {
            self->m_goldChest->SetAnimation(0, ANIM_OPEN, false);
        }
    }

    static Routine IDelayShowRewardDisplay(Ref<PopupSecretUndeadRoomWin> self) {
        co_await Seconds(0.5);
        Tween::AnchorPosY(self->m_chestDisplay, CHEST_PANEL_HEIGHT, CHEST_PANEL_SECONDS).Ease(Ease::OutElastic);
        SoundManager::PlaySound(self->m_audioFinal);
        self->m_normalChest->node().Hide();
        self->m_goldChest->node().Hide();
        // The list takes the room that the chests leave, one row more, at once: an edge that grew through frames
        // would cut a row in each of them.
        self->m_rewardList->SetOffsets({self->m_rewardList->offsetMin().x, self->m_settledListBottom},
                                       self->m_rewardList->offsetMax());
        self->m_list.KeepLastRowInSight();
    }

    void CloseOnClick() { CloseResultPopup(SecondZonePopupType::SecretUndeadRoomWin); }

    // Left only through its close button.
    void OnAndroidBack() override {}

    RewardList m_list{.m_timeBetweenItems = 0.16f};
    SoundName m_audioAppear, m_audioFinal;
    Ref<Skeleton> m_normalChest, m_goldChest;
    Ref<Label> m_normalChestCounterText, m_goldChestCounterText, m_normalChestDisplay, m_goldChestDisplay;
    Ref<Node> m_chestDisplay;

    const SecretUndeadRoomConfig* m_modeConfig = nullptr;
    int m_difficulty = 0;
    int m_normalChestCollected = 0, m_goldChestCollected = 0;
    int m_slots = 0;
    int m_normalChestAttackCounter = 0, m_goldChestAttackCounter = 0;
    std::vector<EarringChestReward> m_earringChestRewards;
    // The reward list and its lower edge once the chests have gone.
    Ref<Node> m_rewardList;
    float m_settledListBottom = 0;
};

REGISTER_COMPONENT(PopupSecretUndeadRoomWin);
