#include "events/diary/event_diary_config.h"

#include <set>

#include "engine/assets/data_node.h"

namespace {

constexpr int DAYS = 7;

}  // namespace

bool IsSetKind(EventDiaryQuestPropertyType kind) {
    using enum EventDiaryQuestPropertyType;
    switch (kind) {
        case ClearStage:
        case EnhanceATK:
        case EnhanceHP:
        case EnhanceHPRecovery:
        case EnhanceASPD:
        case EnhanceCriticalHitChance:
        case EnhanceCriticalHitDamage:
        case EnhanceDoubleShot:
        case ObtainedAnyRelic5:
        case CompletedAtleast7Researches:
        case EnhanceHeroLevel:
        case ReachLooting:
        case ObtainedAnyTreasure: return true;
        default: return false;
    }
}

void EventDiaryQuestType::Read(const DataNode& in) {
    in.Optional("name", name);
    in.Optional("description", description);
    in.Field("questType", questType);
    in.Field("localeQuestDesKey", localeQuestDesKey);
}

bool DayDiaryQuestData::IsUsable() const {
    return questType != EventDiaryQuestPropertyType::ClearStage || requirementValue != 0;
}

void DayDiaryQuestData::Read(const DataNode& in) {
    // Written by hand and never saved by the game: an empty id is refused rather than given a made-up one. The claim of
    // an empty id, alone on its day, reads back as no claim, and the quest would pay again after a restart.
    in.Field("id", id);
    in["id"].Require(!id.empty(), "must not be empty");
    // All and None are kinds that nothing reports: such a quest is listed and never counts.
    in.Field("questType", questType);
    in.Field("requirementValue", requirementValue);
    // The row shows its count held between 0 and the requirement: below 0 the clamp would have no range, and its
    // result would be undefined. A stage quest fills its bar by whole division by its stage, which at 0 would stop the
    // game.
    in["requirementValue"].Require(requirementValue >= 0, "must not be negative");
    in["requirementValue"].Require(IsUsable(), "a stage quest must ask for a stage above 0");
    in.Field("rewardAmount", rewardAmount);
    // A negative amount would take from the player the gems that the claim shows as paid.
    in["rewardAmount"].Require(rewardAmount >= 0, "must not be negative");
}

void DayDiaryConfig::Read(const DataNode& in) {
    in.Field("dayQuestData", dayQuestData);
    in.Optional("dayIndex", dayIndex);
}

void EventDiaryConfig::Read(const DataNode& in) {
    in.Field("questTypes", questTypes);
    in.Field("sevenDayQuest", sevenDayQuest);
    // The tabs read the quests of each of the seven days: a shorter table would be read past its end.
    in["sevenDayQuest"].Require(sevenDayQuest.size() == DAYS, "must hold seven days");
    // Claims are kept by day and id: a second quest of one id on a day would show as claimed, and go unpaid, once the
    // first is.
    std::set<std::string> ids;
    for (const DayDiaryConfig& day : sevenDayQuest) {
        for (const DayDiaryQuestData& quest : day.dayQuestData) {
            in["sevenDayQuest"].Require(ids.insert(quest.id).second, "holds a quest id twice: " + quest.id);
        }
    }
}
