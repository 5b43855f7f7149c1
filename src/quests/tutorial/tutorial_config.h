#pragma once

#include <string>
#include <vector>

#include "core/types.h"

class DataNode;

// What a tutorial teaches. The first eight are also the rows of the main-stat list.
// clang-format off
NAMED_ENUM(QuestTutorialType,
           EnhanceAtk = 0, EnhanceHp, EnhanceHpRecovery, EnhanceAtkSpeed, EnhanceCritChance, EnhanceCritDamage,
           EnhanceDoubleShot, EnhanceTripleShot, SummonGear, SummonSkill, SummonCompanion, CompleteQuest, BossRush,
           GoldRush, VillageRaid, BullDemonKing, Trait, Relic, MiniCard, Research, Mastery, UnlockCompanion,
           UnlockSkill);
// clang-format on

// The key under which the flags of a tutorial or sub-tutorial are saved.
inline std::string TutorialKey(const std::string& tutorialId, int questId) {
    return tutorialId + std::to_string(questId);
}

struct TutorialType {
    std::string id;
    QuestTutorialType questType = QuestTutorialType::EnhanceAtk;

    void Read(const DataNode& in);
};

// When a tutorial of some type is due, and how firmly it is shown. In the table, "when" is an unlock rule, read into
// the three fields below: an entry that teaches a feature names that feature, so that it falls due at the very count
// or stage that opens it, kept once in the unlock table rather than copied into a second table to drift. Here and in
// the sub-tutorials, the editor's label (`nameEditor`), its choice list (`valueDropDownItem`) and the aid that fills
// the label from it (`OnDropDownValueChange`) are not kept, nor a type's display name (`name`): they do nothing
// while the game runs.
struct TutorialData {
    std::string tutorialId;
    std::string keyTutorialId;
    // Darkens the screen around the target; without it only the hand points.
    bool isBlackMask = false;
    // With the mask: blocks other input and pauses the battle.
    bool isPause = false;
    UnlockConditionType conditionType = UnlockConditionType::QuestCompleted;
    // The exact count of completed quests. An entry that waits for a stage has that stage here too, to tell its key
    // apart.
    int questId = 0;
    int difficulty = 0;

    void Read(const DataNode& in);
};

// A follow-up that is due once the main entry of one quest count is completed. The table's "after" names that count
// as an unlock rule, as "when" does; it is kept as its number, which writes only in canonical form, so the keys built
// from it and from its text cannot differ.
struct SubTutorialData {
    std::string subTutorialId;
    int unlockTutorialMainId = 0;

    void Read(const DataNode& in);
};

// Both lists of entries are in order of priority.
class TutorialConfig {
public:
    std::vector<TutorialType> tutorialTypes;
    std::vector<TutorialData> tutorialDatas;
    std::vector<SubTutorialData> subTutorialDatas;

    void Read(const DataNode& in);
};
