#include "quests/tutorial/tutorial_config.h"

#include "core/stored_id.h"
#include "core/unlocks.h"
#include "engine/assets/data_node.h"
#include "engine/base/lookup.h"

void TutorialType::Read(const DataNode& in) {
    ReadStoredId(in, "id", id);
    in.Field("questType", questType);
}

void TutorialData::Read(const DataNode& in) {
    in.Field("tutorialId", tutorialId);
    in.Optional("isBlackMask", isBlackMask);
    in.Optional("isPause", isPause);

    const auto when = in["when"].As<UnlockRule>();
    conditionType = when.conditionType;
    questId = when.conditionValue;
    if (conditionType == UnlockConditionType::Difficulty) difficulty = when.conditionValue;
    keyTutorialId = TutorialKey(tutorialId, questId);
}

void SubTutorialData::Read(const DataNode& in) {
    in.Field("subTutorialId", subTutorialId);
    unlockTutorialMainId = in["after"].As<UnlockRule>().conditionValue;
}

void TutorialConfig::Read(const DataNode& in) {
    in.Field("tutorialTypes", tutorialTypes);
    in.Field("tutorialDatas", tutorialDatas);
    in.Field("subTutorialDatas", subTutorialDatas);

    // An entry whose type the list lacks starts nothing, and a follow-up after no entry of the list is never due.
    // The flags are saved by key, so a second entry of one key would be taken as done with the first.
    in["tutorialDatas"].Require(AllDistinct(tutorialDatas, &TutorialData::keyTutorialId), "holds one entry twice");
}
