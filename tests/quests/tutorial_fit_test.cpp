/*
 * Runs the fit check of the tutorials over the shipped tables and over copies with small edits.
 * Edited serves as the table source: the check asks it for a table by name and gets the shipped
 * one or the changed one. Shipped tables and harmless variations must pass, while each broken case
 * must be refused with a message that names the file, the place in it and the reason. The broken
 * cases rest on the contents and the order of the shipped tables, so a change to those may need
 * new indices or numbers here.
 */
#include "quests/tutorial/tutorial_fit.h"

#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/assets/data_files.h"
#include "engine/assets/data_node.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;
using Json = nlohmann::ordered_json;

// The shipped tables, with the edits of one case.
struct Edited {
    // Keyed by the table's name without folder or ending: "unlocks" stands for
    // config/unlocks.json.
    std::map<std::string, std::function<void(Json&)>> edits;

    // A table without an edit is loaded as it is. One with an edit is read as text, changed as
    // JSON and parsed again under its own path, because the refusals are expected to name the
    // file. The files on disk stay untouched, and each call starts again from the shipped text.
    DataNode operator()(std::string_view table) const {
        const std::string file = "config/" + std::string(table) + ".json";
        const auto edit = edits.find(std::string(table));
        if (edit == edits.end()) return DataNode::Load(file);
        Json json = Json::parse(DataFiles::Read(file));
        edit->second(json);
        return DataNode::Parse(json.dump(), file);
    }
};

Json SlotRule(std::string_view type, int threshold) {
    return {{"conditionType", type}, {"unlockCondition", threshold}};
}

// An entry with both the mask and the pause switched on, for cases about a player who could press
// nothing else.
Json Masked(std::string_view type, Json when) {
    return {{"tutorialId", type}, {"when", std::move(when)}, {"isBlackMask", true}, {"isPause", true}};
}

// Returns a reference into the document, so that an assignment to the result changes the table; a
// copy would lose the edit. The first entry of that type is taken. A missing one throws, so a
// renamed tutorial cannot leave a case without its edit; as that is not a DataError, the matcher
// below does not take it for a refusal.
Json& Entry(Json& tutorials, std::string_view type) {
    for (Json& entry : tutorials["tutorialDatas"]) {
        if (entry["tutorialId"] == type) return entry;
    }
    throw std::runtime_error("no such entry");
}

TEST(TutorialFitTest, TheShippedTablesFit) {
    EXPECT_NO_THROW(TutorialFit::Check(Edited{}));
}

TEST(TutorialFitTest, SoundVariationsFit) {
    // Stages 40 and 28 both lie below the 50 that the chain has already asked for, so the player
    // has passed them by then. Count 11 is free of tutorials, where count 8 in the refusals below
    // collides with tutorialDatas[4].
    const std::pair<const char*, Edited> variations[] = {
        // The stage quests before 53 ask for stage 50.
        {"the castle by a stage that the chain's quests reach first",
         {{{"unlocks", [](Json& u) { u["castle"] = {{"stage", 40}}; }}}}},
        {"a second slot by a stage that the chain's quests reach first",
         {{{"skill-config", [](Json& c) { c["slotUnlockConfigs"][1] = SlotRule("Difficulty", 28); }}}}},
        {"the seven-day panel at another count without a tutorial",
         {{{"unlocks", [](Json& u) { u["login-seven-days"] = {{"quests", 11}}; }}}}},
    };
    for (const auto& [what, tables] : variations) EXPECT_NO_THROW(TutorialFit::Check(tables)) << what;
}

TEST(TutorialFitTest, DataThatWouldFreezeOrEmptyATutorialIsRefusedWithItsPlace) {
    // The field what only labels a failure. The file and place are matched joined, as
    // "unlocks.json: login-seven-days", and the complaint is a piece of the reason.
    struct Case {
        const char* what;
        Edited tables;
        const char* file;
        const char* place;
        const char* complaint;
    };
    // Each case starts from the shipped tables and changes just enough to break one rule. Some
    // need two edits: the crit chance row matters only when its press is masked and a quest drives
    // it to 495, and the boss rush case opens the mode at 27 quests but its tutorial at 28, which
    // leaves one quest in which the tickets may be spent. Indices count from zero in the table
    // after the edit.
    const Case cases[] = {
        {"a masked press on a row still locked",
         {{{"tutorial-config",
            [](Json& t) {
                // The type has to be listed too, so that the new entry is refused for its locked
                // row and not for an unknown type.
                t["tutorialTypes"].push_back({{"id", "double-shot-"}, {"questType", "EnhanceDoubleShot"}});
                // Appended at the end, so index 24 in the expected place means that the shipped
                // list holds 24 entries. Adding a tutorial there moves this index.
                t["tutorialDatas"].push_back(Masked("double-shot-", {{"quests", 20}}));
            }}}},
         "tutorial-config.json",
         "tutorialDatas[24].when",
         "which opens at ASPD level 20"},
        {"a masked press on a row the quests drive to its top",
         {{{"tutorial-config", [](Json& t) { Entry(t, "enhance-crit-chance-")["isBlackMask"] = true; }},
           {"quest-config", [](Json& q) { q["questGroups"][1]["questData"][4]["requirementValue"] = 495; }}}},
         "tutorial-config.json",
         "tutorialDatas[6].when",
         "to its top"},
        {"a masked turn-in of a quest won inside a mode",
         {{{"quest-config", [](Json& q) { q["questGroups"][0]["questData"][0]["questId"] = "boss-rush"; }}}},
         "tutorial-config.json",
         "tutorialDatas[0].when",
         "finished inside a mode"},
        {"a bar button still locked at the count",
         {{{"unlocks", [](Json& u) { u["equipment"] = {{"quests", 9}}; }}}},
         "tutorial-config.json",
         "tutorialDatas[4].when",
         "\"equipment\", which may still be locked"},
        {"the skill tutorial's last press on a switch still locked",
         {{{"unlocks", [](Json& u) { u["auto-cast"] = {{"quests", 25}}; }}}},
         "tutorial-config.json",
         "tutorialDatas[8].when",
         "\"auto-cast\", which may still be locked"},
        {"a slot that opens by stage, before its screen",
         {{{"unlocks", [](Json& u) { u["skill-slot-3"] = {{"stage", 25}}; }}}},
         "tutorial-config.json",
         "tutorialDatas[20].when",
         "\"equipment\", which may still be locked"},
        {"a slot behind one that the chain may not have opened",
         {{{"skill-config", [](Json& c) { c["slotUnlockConfigs"][1] = SlotRule("Difficulty", 36); }}}},
         "tutorial-config.json",
         "tutorialDatas[20].when",
         "behind the one at config/skill-config.json: slotUnlockConfigs[1]"},
        {"a slot that shares the rule of the one before it",
         {{{"unlocks", [](Json& u) { u["companion-slot-4"] = {{"quests", 45}}; }},
           {"companion-config", [](Json& c) { c["slotUnlockConfigs"][3] = SlotRule("QuestCompleted", 45); }}}},
         "tutorial-config.json",
         "tutorialDatas[18].when",
         "shares its rule with the slot before it"},
        {"a slot that opens by another rule than its tutorial waits on",
         {{{"skill-config", [](Json& c) { c["slotUnlockConfigs"][2] = SlotRule("QuestCompleted", 46); }}}},
         "tutorial-config.json",
         "tutorialDatas[20].when",
         "waits on another rule than its slot at config/skill-config.json: slotUnlockConfigs[2]"},
        {"a sub-tutorial on a locked screen",
         {{{"unlocks", [](Json& u) { u["research"] = {{"quests", 56}}; }}}},
         "tutorial-config.json",
         "subTutorialDatas[0].after",
         "\"research\""},
        {"a research tutorial before the quests pay its mine cubes",
         {{{"quest-config", [](Json& q) { q["questGroups"][4]["questData"][1]["rewardAmount"] = 9; }}}},
         "tutorial-config.json",
         "subTutorialDatas[0].after",
         "needs 10 mine cubes"},
        {"a mastery tutorial before the quests pay a shard",
         {{{"quest-config", [](Json& q) { q["questGroups"][4]["questData"][2]["rewardId"] = "gem"; }}}},
         "tutorial-config.json",
         "subTutorialDatas[1].after",
         "needs an experience shard"},
        {"a summon without the quest's gems",
         {{{"quest-config", [](Json& q) { q["questGroups"][1]["questData"][15]["rewardAmount"] = 500; }}}},
         "tutorial-config.json",
         "tutorialDatas[8].when",
         "needs 1500 gems"},
        {"a mode open before its tutorial, its tickets maybe spent",
         {{{"play-mode-loader", [](Json& m) { m["playModeConfigs"][0]["unlockConditionValue"] = 27; }},
           {"tutorial-config", [](Json& t) { Entry(t, "boss-rush-")["when"] = {{"quests", 28}}; }}}},
         "tutorial-config.json",
         "tutorialDatas[9].when",
         "needs a ticket of \"boss-rush\""},
        {"a mode without a daily ticket",
         {{{"play-mode-loader", [](Json& m) { m["playModeConfigs"][0]["ticketRenewPerDay"] = 0; }}}},
         "play-mode-loader.json",
         "playModeConfigs[0].ticketRenewPerDay",
         "a ticket a day"},
        {"traits before the quests pay their points",
         {{{"quest-config", [](Json& q) { q["questGroups"][4]["questData"][11]["rewardAmount"] = 4; }}}},
         "tutorial-config.json",
         "tutorialDatas[15].when",
         "needs 5 trait points"},
        {"relics before the quests pay their forks",
         {{{"quest-config", [](Json& q) { q["questGroups"][4]["questData"][14]["rewardId"] = "gem"; }}}},
         "tutorial-config.json",
         "tutorialDatas[16].when",
         "needs 10 forks"},
        {"an entry behind one that waits for a stage",
         {{{"tutorial-config",
            [](Json& t) {
                // Inserted at the front, the entry that waits for stage 30 becomes index 0 and the
                // former first entry moves to 1. The refusal names the one standing behind, not
                // the one inserted.
                t["tutorialDatas"].insert(t["tutorialDatas"].begin(),
                                          Json{{"tutorialId", "enhance-hp-"}, {"when", {{"stage", 30}}}});
            }}}},
         "tutorial-config.json",
         "tutorialDatas[1]",
         "stands behind an entry that waits for a stage"},
        {"the seven-day panel over a tutorial",
         {{{"unlocks", [](Json& u) { u["login-seven-days"] = {{"quests", 8}}; }}}},
         "unlocks.json",
         "login-seven-days",
         "tutorialDatas[4]"},
    };
    for (const Case& broken : cases) {
        // The check must throw a DataError; passing the tables or throwing another type fails the
        // case. Both parts are searched for inside the message, so a folder before the file name
        // and the wording around them are left open.
        EXPECT_THAT([&] { TutorialFit::Check(broken.tables); },
                    ThrowsMessage<DataError>(
                        AllOf(HasSubstr(std::string(broken.file) + ": " + broken.place), HasSubstr(broken.complaint))))
            << broken.what;
    }
}

}  // namespace
