/*
 * Works out from two saved tables of flag pairs, one for main tutorials and one for follow-ups,
 * and from the config lists which entries are due. No current tutorial is stored: each lookup
 * walks the lists again in config order, so marking an entry completed is what lets the next one
 * come up. Init must supply the config before these lookups, and the pointers they return lead
 * into its lists.
 */
#include "quests/tutorial/tutorial_model.h"

#include <fmt/format.h>

#include "core/main_model.h"
#include "engine/base/lookup.h"
#include "engine/base/restart.h"
#include "engine/base/strings.h"
#include "quests/main/quest_model.h"

namespace {

// The config pointer stays null after this until Init is called again, so no due lookup may run in
// between.
const OnRestart reset{[] {
    TutorialModel::config = nullptr;
    TutorialModel::hasTutorial = false;
}};

// Stored (true, false) merged with given (false, true) gives (true, true), so a caller may pass
// just the flag it raises.
void Merge(TutorialModel::Flags& stored, TutorialModel::Flags given) {
    stored = {stored.first || given.first, stored.second || given.second};
}

bool IsDue(const TutorialData& entry) {
    // The loader builds keyTutorialId from the type id and questId, so it is also the second key form a stage rule
    // looks under.
    if (TutorialModel::GetStatsTutorial(entry.keyTutorialId).second) return false;
    switch (entry.conditionType) {
        case UnlockConditionType::Difficulty: return MainModel::highestStage() >= entry.difficulty;
        // The stage test is a lower bound, but this count must match exactly: an entry with
        // questId 3 is due at 3 completed quests and not at 4, even if it was never done.
        case UnlockConditionType::QuestCompleted: return QuestModel::totalQuestCompleted() == entry.questId;
    }
    return false;
}

// The guided walk passes over the quest card's entries at a quest count, and those whose type the list lacks.
bool PassedOverByGuidedWalk(const TutorialData& entry) {
    if (entry.conditionType != UnlockConditionType::QuestCompleted) return false;
    const TutorialType* type = TutorialModel::GetTutorialType(entry.tutorialId);
    return !type || type->questType == QuestTutorialType::CompleteQuest;
}

bool IsSubTutorialDone(const SubTutorialData& entry) {
    return TutorialModel::GetStatsSubTutorial(entry.subTutorialId, entry.unlockTutorialMainId).second;
}

// The first undone follow-up whose main entry (the first of its quest count) is completed.
const SubTutorialData* FindAnchor() {
    for (const SubTutorialData& entry : TutorialModel::config->subTutorialDatas) {
        if (IsSubTutorialDone(entry)) continue;
        const TutorialData* main =
            FindBy(TutorialModel::config->tutorialDatas, &TutorialData::questId, entry.unlockTutorialMainId);
        // A follow-up whose main entry is absent or not completed is passed over without ending
        // the search, so a later one can still be the anchor.
        if (main && TutorialModel::GetStatsTutorial(main->keyTutorialId).second) return &entry;
    }
    return nullptr;
}

}  // namespace

TutorialModel::FlagsByKey TutorialModel::StringToDictionary2Tuple(std::string_view text) {
    FlagsByKey flags;
    for (std::string_view entry : prefs_codec::Split(text, ';')) {
        const auto fields = prefs_codec::Split(entry, ',');
        int first = 0;
        int second = 0;
        if (fields.size() != 3 || !ParseText(fields[1], first) || !ParseText(fields[2], second)) continue;
        // Only 1 counts as true: "a24,2,1" reads as (false, true).
        flags.try_emplace(std::string(fields[0]), first == 1, second == 1);
    }
    return flags;
}

std::string TutorialModel::Dictionary2TupleToString(const FlagsByKey& flags) {
    std::string text;
    for (const auto& [key, pair] : flags) {
        // The :d writes a bool as 1 or 0; the word "true" would not parse as a number when read
        // back. Keys must contain neither separator.
        text += fmt::format("{}{},{:d},{:d}", text.empty() ? "" : ";", key, pair.first, pair.second);
    }
    return text;
}

void TutorialModel::UpdateTutorialCompleted(const std::string& keyTutorialId, Flags flags) {
    tutorials.Edit([&](FlagsByKey& stored) { Merge(stored[keyTutorialId], flags); });
}

TutorialModel::Flags TutorialModel::GetStatsSubTutorial(const std::string& tutorialId, int questId) {
    return subTutorials().Get(TutorialKey(tutorialId, questId));
}

void TutorialModel::UpdateSubTutorialCompleted(const std::string& tutorialId, int questId, Flags flags) {
    // The key has to be built just as in GetStatsSubTutorial, or the flags written here would not
    // be found.
    subTutorials.Edit([&](FlagsByKey& stored) { Merge(stored[TutorialKey(tutorialId, questId)], flags); });
}

const TutorialData* TutorialModel::GetCurrentTutorial() {
    return FindBy(config->tutorialDatas, IsDue, true);
}

const TutorialData* TutorialModel::GetCurrentTutorialIgnoreCompleteQuest() {
    // With a due quest card entry ahead of a due stage entry, this walk gives the stage entry,
    // while GetCurrentTutorial gives the card's.
    const auto isGuided = [](const TutorialData& entry) { return !PassedOverByGuidedWalk(entry) && IsDue(entry); };
    return FindBy(config->tutorialDatas, isGuided, true);
}

const TutorialType* TutorialModel::GetTutorialType(const std::string& tutorialId) {
    return FindBy(config->tutorialTypes, &TutorialType::id, tutorialId);
}

std::vector<const SubTutorialData*> TutorialModel::GetAllCurrentSubTutorials() {
    std::vector<const SubTutorialData*> due;
    const SubTutorialData* anchor = FindAnchor();
    if (!anchor) return due;
    for (const SubTutorialData& entry : config->subTutorialDatas) {
        // The anchor only sets the quest count. If A is done and B and C of that count are not, B
        // is the anchor and both B and C are returned.
        if (entry.unlockTutorialMainId == anchor->unlockTutorialMainId && !IsSubTutorialDone(entry)) {
            due.push_back(&entry);
        }
    }
    return due;
}

bool TutorialModel::IsTutorialCompleted(const std::string& tutorialID, int questID) {
    return GetStatsTutorial(TutorialKey(tutorialID, questID)).second;
}
