/*
 * Carries main quest traffic both ways: it turns a quest condition into a progress number, spreads
 * game events to the quest systems that count them, and pays quest rewards. Small switch tables
 * translate between the enumerations of the different systems, and an empty optional means that
 * the other side has no counterpart, so the caller skips that step. The update methods write the
 * main quest count first and ask for the progress update last. Paying a reward changes the balance
 * first and then, if a quest card exists, starts the visual effect from it.
 */
#include "quests/main/quest_bridge.h"

#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/module_bridge.h"
#include "engine/base/lookup.h"
#include "engine/scene/node.h"
#include "events/diary/event_diary_controller.h"
#include "quests/battle_pass/battle_pass_config.h"
#include "quests/daily/daily_quest_controller.h"
#include "quests/main/quest_controller.h"
#include "services/tracking_manager.h"

namespace {

// The switch maps by name because the two enumerations are separate types, so nothing here depends
// on their numeric values matching. A summon type without a case adds nothing to the pass.
std::optional<QuestBattlePassType> PassQuestOf(SummonType type) {
    switch (type) {
        case SummonType::Gear: return QuestBattlePassType::SummonGear;
        case SummonType::Skill: return QuestBattlePassType::SummonSkill;
        case SummonType::Companion: return QuestBattlePassType::SummonCompanion;
        default: return std::nullopt;
    }
}

// Overloaded on the argument type, so a play mode passed here cannot pick up a summon mapping.
// DwarvenKing pairs with ClearBullDemonKing: the same mode goes by two names.
std::optional<QuestBattlePassType> PassQuestOf(PlayMode mode) {
    switch (mode) {
        case PlayMode::BossRush: return QuestBattlePassType::ClearBossRush;
        case PlayMode::GoldRush: return QuestBattlePassType::ClearGoldRush;
        case PlayMode::VillageRaid: return QuestBattlePassType::ClearVillageRaid;
        case PlayMode::DwarvenKing: return QuestBattlePassType::ClearBullDemonKing;
        default: return std::nullopt;
    }
}

std::optional<EventDiaryQuestPropertyType> DiaryQuestOf(SummonType type) {
    switch (type) {
        case SummonType::Gear: return EventDiaryQuestPropertyType::SummonGear;
        case SummonType::Skill: return EventDiaryQuestPropertyType::SummonSkills;
        case SummonType::Companion: return EventDiaryQuestPropertyType::SummonCompanions;
        default: return std::nullopt;
    }
}

// Modes outside these four, such as Normal, yield no diary quest.
std::optional<EventDiaryQuestPropertyType> DiaryQuestOf(PlayMode mode) {
    switch (mode) {
        case PlayMode::BossRush: return EventDiaryQuestPropertyType::ClearBossRush;
        case PlayMode::GoldRush: return EventDiaryQuestPropertyType::ClearGoldRush;
        case PlayMode::VillageRaid: return EventDiaryQuestPropertyType::ClearVilageRaid;
        case PlayMode::DwarvenKing: return EventDiaryQuestPropertyType::ClearBullDemonKing;
        default: return std::nullopt;
    }
}

// Also decides which rewards can be paid at all: a kind that falls to the default, such as None,
// makes ApplyQuestReward return before any balance changes.
std::optional<ResourceType> ResourceOf(QuestRewardType type) {
    switch (type) {
        case QuestRewardType::Coin: return ResourceType::Coin;
        case QuestRewardType::Gem: return ResourceType::Gem;
        case QuestRewardType::BossRushTicket: return ResourceType::BossRushTicket;
        case QuestRewardType::GoldRushTicket: return ResourceType::GoldRushTicket;
        case QuestRewardType::VillageRaidTicket: return ResourceType::VillageRaidTicket;
        case QuestRewardType::BullDemonKingTicket: return ResourceType::DwarvenKingTicket;
        case QuestRewardType::Tear: return ResourceType::Tear;
        case QuestRewardType::CrystalBall: return ResourceType::CrystalBall;
        case QuestRewardType::EXPShard: return ResourceType::EXPShard;
        case QuestRewardType::MineCube: return ResourceType::MineCube;
        case QuestRewardType::Fork: return ResourceType::Fork;
        case QuestRewardType::TraitPoint: return ResourceType::TraitPoint;
        default: return std::nullopt;
    }
}

}  // namespace

// Doubles as the test for an Enhance condition: GetQuestPropertyInfo takes its stat branch exactly
// when this returns a value.
std::optional<PlayerStats> QuestBridge::GetEnhancedStat(QuestPropertyType condition) {
    switch (condition) {
        case QuestPropertyType::EnhanceAtk: return PlayerStats::ATK;
        case QuestPropertyType::EnhanceHp: return PlayerStats::HP;
        case QuestPropertyType::EnhanceHpRecovery: return PlayerStats::HPRecovery;
        case QuestPropertyType::EnhanceAtkSpeed: return PlayerStats::ASPD;
        case QuestPropertyType::EnhanceCritChance: return PlayerStats::CriticalHitChance;
        case QuestPropertyType::EnhanceCritDamage: return PlayerStats::CriticalHitDamage;
        case QuestPropertyType::EnhanceDoubleShot: return PlayerStats::DoubleShot;
        case QuestPropertyType::EnhanceTripleShot: return PlayerStats::TripleShot;
        default: return std::nullopt;
    }
}

int QuestBridge::GetQuestPropertyInfo(QuestPropertyType condition) {
    // Saturating: a saved level or stage at the bounds of an int would otherwise wrap round into the progress.
    if (const auto stat = GetEnhancedStat(condition)) return SaturatingAdd(ModuleBridge::GetCharacterStats(*stat), 1);

    using enum QuestPropertyType;
    // Conditions are flags, but only single ones match here. SummonGear with SummonSkill is 16 + 4
    // = 20, which has no case and gives -1.
    switch (condition) {
        case EnemyKillCount: return QuestModel::questEnemyKillCount();
        // The current stage counts as complete only while waitBossWave is true. At stage 12 this
        // gives 12 then, and 11 otherwise.
        case LevelComplete: return SaturatingAdd(ModuleBridge::GetCurrentStage(), MainModel::waitBossWave() ? 0 : -1);
        case SummonGear: return QuestModel::GetQuestSummon(SummonType::Gear);
        case SummonSkill: return QuestModel::GetQuestSummon(SummonType::Skill);
        case SummonCompanion: return QuestModel::GetQuestSummon(SummonType::Companion);
        case BossRush: return QuestModel::GetQuestDungeon(PlayMode::BossRush);
        case GoldRush: return QuestModel::GetQuestDungeon(PlayMode::GoldRush);
        case VillageRaid: return QuestModel::GetQuestDungeon(PlayMode::VillageRaid);
        case BullDemonKing: return QuestModel::GetQuestDungeon(PlayMode::DwarvenKing);
        // These two share one collection store and are told apart by the condition itself, the
        // same key that UpdateQuestCollection passes in.
        case FlipCard:
        case ResearchComplete: return QuestModel::GetQuestCollection(condition);
        default: return -1;
    }
}

// The same value goes to every system, so a summon of 10 reports 10 to each, unlike a dungeon win.
void QuestBridge::UpdateQuestSummon(SummonType summonIndex, int value) {
    QuestModel::UpdateQuestSummon(summonIndex, value);
    ModuleBridge::UpdateCollectDailyQuest(static_cast<int>(DailyQuestPropertyType::Summon), value);
    if (const auto kind = DiaryQuestOf(summonIndex)) EventDiaryController::UpdateProcessQuest(*kind, value);
    if (const auto kind = PassQuestOf(summonIndex)) ModuleBridge::ApplyCollectionQuestBattlePass(*kind, value);
    ModuleBridge::UpdateProgressQuest();
}

// With a value of 3 for BossRush, the main quest model receives 3 while the daily, diary and pass
// counts each receive 1.
void QuestBridge::UpdateQuestDungeon(PlayMode dungeonIndex, int value) {
    QuestModel::UpdateQuestDungeon(dungeonIndex, value);
    // A win counts once, whatever it is worth to the main quests.
    if (dungeonIndex == PlayMode::BossRush)
        DailyQuestController::UpdateCollectDailyQuest(DailyQuestPropertyType::BossRush, 1);
    if (dungeonIndex == PlayMode::GoldRush)
        DailyQuestController::UpdateCollectDailyQuest(DailyQuestPropertyType::GoldRush, 1);
    if (const auto kind = DiaryQuestOf(dungeonIndex)) EventDiaryController::UpdateProcessQuest(*kind, 1);
    if (const auto kind = PassQuestOf(dungeonIndex)) ModuleBridge::ApplyCollectionQuestBattlePass(*kind, 1);
    // Kept last so that whatever reacts to it finds the counts above already updated.
    ModuleBridge::UpdateProgressQuest();
}

void QuestBridge::UpdateQuestCollection(QuestPropertyType condition, int value) {
    QuestModel::UpdateQuestCollection(condition, value);
    ModuleBridge::UpdateProgressQuest();
}

// The amount is taken as given; scaling or checking it is left to the caller.
void QuestBridge::ApplyQuestReward(const QuestReward& reward, int amount) {
    const std::optional<ResourceType> resource = ResourceOf(reward.rewardType);
    if (!resource) return;

    // Coin and gem effects keep Zone1; every other resource switches to Zone2, which also selects
    // the call made at the end.
    auto zone = CurrencyEffectPosition::Zone1;
    if (resource == ResourceType::Coin) {
        GameController::UpdateTotalCoin(amount);
    } else if (resource == ResourceType::Gem) {
        GameController::UpdateTotalGem(amount);
        // Gems are the one reward reported to tracking from here.
        TrackingManager::ResourceSourceCostCenterV2("gem", amount, CostCenterItemSource::quest);
    } else {
        GameController::UpdateResource(*resource, amount, true);
        zone = CurrencyEffectPosition::Zone2;
    }

    // The reward is already paid; a tap in the frames before the card binds would otherwise read a card that is not
    // there and crash, and with no card there is no place for the icons to fly from.
    if (const QuestDisplay* card = QuestController::instance().questUI()) {
        const Vec2 from = card->node().position();
        if (zone == CurrencyEffectPosition::Zone1) {
            GameController::UpdateResourceUI(*resource, from, amount, nullptr, zone);
        } else {
            // This overload takes the amount one place later, after an empty optional, so the two
            // calls cannot be merged by changing the zone alone.
            GameController::UpdateResourceUI(*resource, from, std::nullopt, amount, nullptr, zone);
        }
    }
}
