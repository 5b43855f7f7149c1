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

    const auto requireType = [this](const DataNode& id) {
        id.Require(FindBy(tutorialTypes, &TutorialType::id, id.As<std::string>()), "is not in tutorialTypes");
    };
    for (const DataNode& row : in["tutorialDatas"].items()) requireType(row["tutorialId"]);
    for (const DataNode& row : in["subTutorialDatas"].items()) {
        requireType(row["subTutorialId"]);
        row["after"].Require(
            FindBy(tutorialDatas, &TutorialData::questId, row.As<SubTutorialData>().unlockTutorialMainId),
            "is the moment of no entry in tutorialDatas");
    }
    in["tutorialDatas"].Require(AllDistinct(tutorialDatas, &TutorialData::keyTutorialId), "holds one entry twice");
}
