#include <fmt/format.h>

#include "companions/companion_config.h"
#include "companions/companion_model.h"
#include "core/config_loader.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "engine/random/random.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "equipment/items/gear_config.h"
#include "equipment/items/skill_config.h"
#include "modes/core/dungeon_configs.h"
#include "modes/core/mode_controller.h"
#include "modes/core/mode_model.h"
#include "modes/popups/reward_list.h"
#include "rewards/reward_grant.h"
#include "services/sound_manager.h"
#include "services/tracking_manager.h"
#include "ui/popups/modal_popup.h"
#include "ui/ui_config.h"

NAMED_ENUM(DwarvenKingRewardType, TraitPoint = 0, Item);

namespace {

constexpr float COUNT_STEP_SECONDS = 0.07f;
constexpr float CHEST_PUNCH = 0.3f;
constexpr float FOLD_SECONDS = 0.6f;
constexpr float RECORD_PANEL_HEIGHT = 840;
constexpr int RARITY_ROLL_MAX = 100;

struct DwarvenReward {
    DwarvenKingRewardType rewardType = DwarvenKingRewardType::TraitPoint;
    int value = 0;
    const EquippableItem* equippableItem = nullptr;
};

}  // namespace

// The king's result: the record, the sweep level, and trait points and items by the bar reached. Everything is
// granted when the popup opens; the reveal only shows it.
class PopupDwarvenKingWin : public ModalPopup {
public:
    PopupDwarvenKingWin() : ModalPopup(SecondZonePopupType::DwarvenKingWin) {}

    void Bind(Binder& bind) override {
        ModalPopup::Bind(bind);
        m_list.Bind(bind);
        BIND(m_audioAppear, m_audioFinal);
        BIND(m_chest, m_levelText, m_damageText, m_traitPointSprite, m_traitPointFrameSprite, m_decor);
        BIND(m_damageDisplay, m_audioChestCount);
        BIND_ACTIONS(CloseOnClick);
    }

    void OnCreate() override { StartRoutine(IShow(this)); }

private:
    static Routine IShow(Ref<PopupDwarvenKingWin> self) {
        self->Begin();
        co_await Seconds(1);
        self->StartRoutine(IShowReward(self));
        SoundManager::PlaySound(self->m_audioChestCount);
        for (int i = self->m_level; i >= -1; --i) {
            self->m_levelText->SetText(std::to_string(i + 1));
            Node& chest = *self->m_chest;
            chest.SetScale(1);
            self->m_scaleChestTweener.Kill();
            self->m_scaleChestTweener = Tween::PunchScale(chest, Vec2{CHEST_PUNCH}, COUNT_STEP_SECONDS, 0, 0);
            co_await Seconds(COUNT_STEP_SECONDS);
        }
    }

    void Begin() {
        SoundManager::PlaySound(m_audioAppear);
        m_modeConfig = ModeModel::config->GetModeConfig<DwarvenKingConfig>(PlayMode::DwarvenKing);
        m_level = ModeModel::currentDwarvenResult.level;
        TrackingManager::CompleteDwarvenKing(m_level);
        m_tempLevel = m_level;
        m_list.m_buttonClose->Hide();
        m_rewardItems.clear();
        ModeModel::IsHighestDwarvenRecord(ModeModel::currentDwarvenResult);
        ModeModel::UpdateModeSweepLevel(PlayMode::DwarvenKing, m_level);
        // The entry is spent here, in the write that grants what the run pays, so that a game ended before this
        // popup came up keeps its key.
        ModeController::SpendEntryWithResult(PlayMode::DwarvenKing);
        InitReward();
        m_damageText->SetText(fmt::format("{}      {}", GameUtils::GetLocalizedStringByKey("CONST_CURREN_RECORD"),
                                          GameUtils::DoubleToString(ModeModel::dwarvenDamageRecord())));
        m_levelText->SetText(std::to_string(m_tempLevel + 1));
    }

    void InitReward() {
        m_rewards.clear();
        m_itemRewards.clear();
        const DwarvenKingData& row = m_modeConfig->GetData(m_level);
        m_rewards.push_back({DwarvenKingRewardType::TraitPoint, row.traitPoint, nullptr});
        GameController::UpdateResource(ResourceType::TraitPoint, row.traitPoint, true);
        // The grant is written with this frame, whatever the save gate says: a game ended before the next save would
        // otherwise lose the points and items the spent entry paid for.
        RewardGrant::SaveWithThisFrame();

        std::vector<const MergeableItem*> pool;
        for (const auto* gear : ConfigLoader::instance().gearConfig->GetAllGears()) pool.push_back(gear);
        for (const auto* skill : ConfigLoader::instance().skillConfig->GetAllSkills()) pool.push_back(skill);
        for (const auto* companion : CompanionModel::config->GetAllCompanions()) pool.push_back(companion);

        const std::array<float, 4> rates = m_modeConfig->GetRarityRates(m_level);
        std::vector<std::pair<std::string, int>> batch;
        for (int n = 0; n < row.itemAmount; ++n) {
            const ItemRarity rarity = DwarvenKingConfig::RarityOfRoll(rates, Random::Range(0, RARITY_ROLL_MAX + 1));
            std::vector<const MergeableItem*> candidates;
            for (const MergeableItem* item : pool) {
                if (item->rarity == rarity) candidates.push_back(item);
            }
            // What was drawn before a rarity without items is still granted.
            if (candidates.empty()) break;
            const MergeableItem* item = Random::Pick(candidates);
            m_rewards.push_back({DwarvenKingRewardType::Item, 1, item});
            // A new item drawn twice books its owned effect once, as one first copy.
            if (!MainModel::IsEquippableItemCollected(item->itemID) &&
                std::ranges::find(batch, item->itemID, &std::pair<std::string, int>::first) == batch.end()) {
                item->BookFirstCopy(item->statsSource());
            }
            batch.emplace_back(item->itemID, 1);
        }
        MainModel::CollectEquippableItems(batch);
        GameController::ShowSummonResult({}, {}, false, false);
        GameController::UpdateCollectEquipableItem();
        for (const DwarvenReward& reward : m_rewards) {
            if (!reward.equippableItem) continue;
            auto found = std::ranges::find(m_itemRewards, reward.equippableItem, &ItemCount::first);
            if (found == m_itemRewards.end()) {
                m_itemRewards.emplace_back(reward.equippableItem, 1);
            } else {
                ++found->second;
            }
        }
    }

    static Routine IShowReward(Ref<PopupDwarvenKingWin> self) {
        const auto wait = [&] { return Seconds(self->m_list.m_timeBetweenItems); };
        // Each cell scales in with its row brought into sight: a high bar draws more rows than the list shows, and the
        // newest would otherwise be revealed below the view, unseen.
        self->m_list.Reveal(
            self->SpawnItem(self->m_traitPointFrameSprite, self->m_traitPointSprite, self->m_rewards.front().value));
        co_await wait();
        for (size_t i = 0; i < self->m_itemRewards.size(); ++i) {
            const auto [item, count] = self->m_itemRewards[i];
            self->m_list.Reveal(self->SpawnItem(UIConfig::Get().GetRarityFrame(item->rarity), item->itemIcon, count));
            co_await wait();
        }
        self->m_list.ShowClose();
        co_await Seconds(1);
        SoundManager::PlaySound(self->m_audioFinal);
        Tween::ScaleY(self->m_decor, 0, FOLD_SECONDS);
        Tween::AnchorPosY(self->m_damageDisplay, RECORD_PANEL_HEIGHT, FOLD_SECONDS).Ease(Ease::OutElastic);
    }

    Node& SpawnItem(const SpriteName& frame, const SpriteName& icon, double value) {
        Node& cell = m_list.SpawnItem(frame, icon, "x" + GameUtils::DoubleToString(value, 0));
        m_rewardItems.emplace_back(&cell);
        return cell;
    }

    void CloseOnClick() { CloseResultPopup(SecondZonePopupType::DwarvenKingWin); }

    // Left only through its close button.
    void OnAndroidBack() override {}

    using ItemCount = std::pair<const EquippableItem*, int>;

    RewardList m_list{.m_timeBetweenItems = 0.25f};
    // The reward list's opening and closing clips.
    SoundName m_audioAppear, m_audioFinal;
    Ref<Node> m_chest;
    Ref<Label> m_levelText, m_damageText;
    SpriteName m_traitPointSprite, m_traitPointFrameSprite;
    Ref<Node> m_decor;
    Ref<Node> m_damageDisplay;
    SoundName m_audioChestCount;

    int m_level = 0;
    int m_tempLevel = 0;
    std::vector<DwarvenReward> m_rewards;
    // In the order of first drawing.
    std::vector<ItemCount> m_itemRewards;
    const DwarvenKingConfig* m_modeConfig = nullptr;
    std::vector<Ref<Node>> m_rewardItems;
    Tween m_scaleChestTweener;
};

REGISTER_COMPONENT(PopupDwarvenKingWin);
