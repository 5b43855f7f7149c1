#include "castle/looting/loot_controller.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "castle/cards/castle_controller.h"
#include "castle/looting/loot_model.h"
#include "core/game_controller.h"
#include "core/module_bridge.h"
#include "core/save/value_text.h"
#include "engine/base/lookup.h"
#include "engine/time/clock.h"
#include "rewards/reward_grant.h"
#include "store/summon/reward_boxes.h"

namespace {

void Pay(ResourceType resource, int amount) {
    // Written with this frame: a quit before the next save would lose the reward just paid.
    RewardGrant::SaveWithThisFrame();
    if (resource == ResourceType::Gem) {
        ModuleBridge::UpdateGem(static_cast<float>(amount));
    } else if (resource == ResourceType::CardPickaxeTicket) {
        CastleController::UpdateCardTicket(FlipCardMode::Pickaxe, amount);
    } else {
        GameController::UpdateResource(resource, amount, true);
    }
}

// The two kinds of reward call their resources by the same names.
template <class RewardType>
std::optional<ResourceType> ResourceOf(RewardType type) {
    switch (type) {
        case RewardType::Gem: return ResourceType::Gem;
        case RewardType::CopperOffering: return ResourceType::CopperOffering;
        case RewardType::SilverOffering: return ResourceType::SilverOffering;
        case RewardType::GoldOffering: return ResourceType::GoldOffering;
        default: return std::nullopt;
    }
}

std::optional<ResourceType> ResourceOf(const LevelLootingData& level) {
    if (level.rewardType == LevelLootingRewardType::Card) return ResourceType::CardPickaxeTicket;
    return ResourceOf(level.rewardType);
}

// Paid with the claim rather than when its display closes: a quit before the close would lose the emptied storage.
void Credit(const LootController::Rewards& rewards) {
    // Written with this frame: a quit before the next save would lose the offerings with the emptied storage.
    RewardGrant::SaveWithThisFrame();
    for (const auto& [resource, amount] : rewards) {
        GameController::UpdateResource(resource, LootModel::GetCreditedAmount(amount), true);
    }
}

}  // namespace

void LootController::UpdateXPLevelLooting(int xp) {
    if (LootModel::IsMaxLevelLooting()) return;
    LootModel::UpdateXPLevelLooting(xp);
    updateXPLevelLootingEvent.Raise();
}

void LootController::UpgradeArea(LootAreaName area, ResourceType resourceType, int price) {
    GameController::UpdateResource(resourceType, -price, true);
    LootModel::UpgradeArea(area);
    levelUpAreaEvent.Raise(area);
}

void LootController::RenewQuest() {
    LootModel::RenewQuest();
    renewUIQuestEvent.Raise();
}

void LootController::UpdateTimeBoostEnd(double seconds) {
    LootModel::UpdateTimeBoostEnd(seconds);
    updateTimeBoostEvent.Raise();
}

void LootController::UnlockFirstPackBonus() {
    LootModel::UpdateAllAreaActiveData();
}

void LootController::UnlockSecondPackBonus() {
    LootModel::UpdateAllAreaActiveData();
}

void LootController::ToggleCharacter(const LootAreaConfig& area, const std::string& heroId) {
    const LootAreaConfig* current = LootModel::GetAreaConfigActiveWithCharacterId(heroId);
    if (current && current->lootAreaName == area.lootAreaName) {
        LootModel::UpdateAreaActiveData(area.lootAreaName, "", std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    } else {
        if (!LootModel::firstNotiStatus()) LootModel::UpdateFirstNotiStatus();
        if (current) {
            LootModel::UpdateAreaActiveData(current->lootAreaName, "", std::nullopt, std::nullopt, std::nullopt,
                                            std::nullopt);
        }
        // A hero sent with the clock set back starts from the latest moment, so the set-back is not produced twice.
        const std::string now = LootModel::TimeText(Clock::Latest().epochSeconds());
        LootModel::UpdateAreaActiveData(area.lootAreaName, heroId, now, std::nullopt,
                                        LootModel::AmountProductPerXSecondsAfterCalculation(area, heroId),
                                        LootModel::AmountProductMaxStorageAfterCalculation(area, heroId));
    }
    UpdateCharacterArea();
}

bool LootController::CompleteCycle(const LootAreaConfig& area) {
    const LootAreaName name = area.lootAreaName;
    const LootAreaRecord record = LootModel::GetAreaRecord(name);
    const double now = Clock::Latest().epochSeconds();
    // A start that does not read as a time (a damaged save) counts the cycle from now: read as nothing, the next start
    // would stand at 1970, and the next catch-up would credit the area with decades of cycles.
    const double start = ParseValueText<double>(record.timeStart).value_or(now);
    // Added without wrapping and held at nothing from below: a store saved near the largest number would wrap, and one
    // damaged below nothing stay, below nothing, and its claim would take offerings from the player.
    const int storage =
        std::clamp(SaturatingAdd(record.storage, record.amountProductPerXSeconds), 0, record.amountProductMaxStorage);

    LootModel::UpdateAreaActiveData(name, std::nullopt,
                                    LootModel::TimeText(LootModel::NextCycleStart(start, area, now)), storage,
                                    std::nullopt, std::nullopt);
    LootModel::UpdateAreaXpCollected(name, area.xPEveryTimePerSeconds);
    UpdateStorageCurrent(name);

    // The cycle that fills the store is followed by one more before the notice.
    return record.storage < record.amountProductMaxStorage;
}

void LootController::ClaimArea(LootAreaName area) {
    const int storage = LootModel::GetStorageCurrent(area);
    const Rewards rewards{{LootModel::config->GetLootAreaConfig(area)->resourceCreated, storage}};
    const int xp = LootModel::GetXpCollectedInArea(area);

    RewardClaimDisplay(rewards, xp);
    LootModel::UpdateAreaActiveData(area, std::nullopt, std::nullopt, 0, std::nullopt, std::nullopt);
    Credit(rewards);
    ClaimResource(area);
    UpdateXPLevelLooting(xp);
    LootModel::UpdateAreaXpCollected(area, -xp);
    RestartAreaLooting();
}

void LootController::ClaimAllAreas() {
    Rewards rewards;
    int totalXp = 0;
    for (const LootAreaConfig* table : LootModel::AreasInRecordOrder()) {
        const LootAreaConfig& area = *table;
        const int storage = LootModel::GetStorageCurrent(area.lootAreaName);
        if (storage <= 0) continue;
        // Summed without wrapping: storages saved near the largest number would otherwise add up to a negative payment.
        rewards[area.resourceCreated] = SaturatingAdd(rewards[area.resourceCreated], storage);
        const int xp = LootModel::GetXpCollectedInArea(area.lootAreaName);
        totalXp = SaturatingAdd(totalXp, xp);
        LootModel::UpdateAreaActiveData(area.lootAreaName, std::nullopt, std::nullopt, 0, std::nullopt, std::nullopt);
        LootModel::UpdateAreaXpCollected(area.lootAreaName, -xp);
        ClaimResource(area.lootAreaName);
    }
    if (rewards.empty()) return;

    RewardClaimDisplay(rewards, totalXp);
    Credit(rewards);
    UpdateXPLevelLooting(totalXp);
    RestartAreaLooting();
}

void LootController::ShowClaimEffects(const Rewards& rewards, Vec2 origin) {
    for (const auto& [resource, amount] : rewards) {
        ShowEffectResource(resource, LootModel::GetCreditedAmount(amount), origin);
    }
}

void LootController::ShowLevelReward(int storedLevel, Vec2 origin) {
    const LevelLootingData* level = LootModel::GetLevelLootingData(storedLevel + 1);
    if (const auto resource = ResourceOf(*level)) ShowEffectResource(*resource, level->rewardAmount, origin);

    using enum LevelLootingRewardType;
    switch (level->rewardType) {
        case SummonBox: GameController::ShowResultBoxSummon(BoxSummonType::SummonBox); break;
        case LargeSummonBox: GameController::ShowResultBoxSummon(BoxSummonType::LargeSummonBox); break;
        case MegaSummonBox: GameController::ShowResultBoxSummon(BoxSummonType::MegaSummonBox); break;
        default: break;
    }
}

void LootController::ClaimLevelReward(int storedLevel, Vec2 origin) {
    bool pending = false;
    LootModel::pendingLevelRewards.Edit([&](std::vector<int>& levels) {
        const auto found = std::find(levels.begin(), levels.end(), storedLevel);
        pending = found != levels.end();
        if (pending) levels.erase(found);
    });
    // A level no longer owed has had its box opened already, at its display's close or at a start: showing it again
    // would open the box a second time.
    if (pending) ShowLevelReward(storedLevel, origin);
}

void LootController::PayPendingLevelRewards(bool openNow) {
    const std::vector<int> levels = LootModel::pendingLevelRewards();
    // With nothing owed the list is not written again: each opening and closing of the screen would write the save
    // for no change.
    if (levels.empty()) return;
    LootModel::pendingLevelRewards.Set({});
    for (int level : levels) {
        // A damaged list may hold any number: a negative level names no reward, and the top of the range would overflow
        // when raised by one to the shown level.
        if (level < 0 || level == std::numeric_limits<int>::max()) continue;
        const LevelLootingData* reached = LootModel::GetLevelLootingData(level + 1);
        // A level the table does not hold has no reward: reading it would crash.
        if (!reached) continue;
        std::optional<BoxSummonType> box;
        using enum LevelLootingRewardType;
        switch (reached->rewardType) {
            case SummonBox: box = BoxSummonType::SummonBox; break;
            case LargeSummonBox: box = BoxSummonType::LargeSummonBox; break;
            case MegaSummonBox: box = BoxSummonType::MegaSummonBox; break;
            default: break;
        }
        // Only a box is still owed: the level's resources were paid as it was reached, and without a box there is
        // nothing to open.
        if (!box) continue;
        // A box kept in the save opens at the next start.
        openNow ? GameController::ShowResultBoxSummon(*box) : RewardBoxes::Queue(*box);
    }
}

void LootController::PayQuestReward(LootQuestRewardType type, int amount, Vec2 origin) {
    // Past the last quest there is nothing to pay or advance: a second close of the display would pay the reward again
    // and move the quest index past the end of the list.
    if (!LootModel::GetQuestData()) return;
    if (const auto resource = ResourceOf(type)) {
        Pay(*resource, amount);
        ShowEffectResource(*resource, amount, origin);
    }
    RenewQuest();
}

void LootController::UpdateAreaDataWithLevelUp() {
    updateAreaDataWithLevelUpEvent.Raise();
}

void LootController::SelectArea(const LootAreaConfig& areaConfig, Node& rect) {
    LootModel::areaConfigSelected = &areaConfig;
    selectAreaEvent.Raise(&rect);
}

// A level's resources are paid as it is reached, and its display only shows them flying in: the displays wait in a
// queue that the looting popup's close or a quit may end, and the reward must not end with them. A box, which is its
// own screen, still waits for the display's close (or, failing that, for the next start).
void LootController::LevelUpLooting(int level) {
    const LevelLootingData* reached = LootModel::GetLevelLootingData(level + 1);
    if (const auto resource = ResourceOf(*reached)) Pay(*resource, reached->rewardAmount);
    LootModel::pendingLevelRewards.Edit([&](std::vector<int>& levels) { levels.push_back(level); });
    levelUpLootingEvent.Raise(level);
}

void LootController::UpdateUIQuestCompleted() {
    updateUIQuestCompletedEvent.Raise();
}

void LootController::UpdateTimeRemaining() {
    updateTimeRemaingEvent.Raise();
}

void LootController::ShowSelectCharacter() {
    showSelectCharacterEvent.Raise();
}

void LootController::SelectCharacterUI(const std::string& heroId) {
    selectCharacterUIEvent.Raise(heroId);
}

void LootController::UpdateCharacterArea() {
    updateCharacterAreaEvent.Raise();
}

void LootController::ClaimResource(LootAreaName area) {
    claimResourceEvent.Raise(area);
}

void LootController::RewardClaimDisplay(const Rewards& rewards, int xp) {
    rewardClaimDisplayEvent.Raise(rewards, xp);
}

void LootController::RestartAreaLooting() {
    restartAreaLootingEvent.Raise();
}

void LootController::UpdateStorageCurrent(LootAreaName area) {
    updateStorageCurrentEvent.Raise(area);
}

void LootController::NotiFullStorage(LootAreaName area) {
    fullStorageEvent.Raise(area);
}

void LootController::ShowEffectResource(ResourceType type, int amount, Vec2 startPos) {
    showEffectResourceEvent.Raise(type, amount, startPos);
}

void LootController::GotoArea(LootAreaName area) {
    gotoAreaEvent.Raise(area);
}

void LootController::ScrollToQuest(Node& rect) {
    scrollToQuestEvent.Raise(&rect);
}

void LootController::ClosePopupAreaInfo() {
    closePopupAreaInfoEvent.Raise();
}
