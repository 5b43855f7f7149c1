/*
 * Starts a bare game on small tables of its own, so that bonuses can be worked out from numbers
 * that stand here and not in the shipped configuration. Configure fills the skill, companion and
 * hero tables at each start, and the helpers below then change the line-up and the resources
 * through the game's controllers. Refusal stands apart from these: it only tries whether a table
 * can be read.
 */
#pragma once

#include "companions/companion_bridge.h"
#include "companions/companion_config.h"
#include "companions/companion_controller.h"
#include "equipment/items/skill_config.h"
#include "heroes/roster/character_model.h"
#include "support/game_fixture.h"

// A bare game with a few heroes, skills and companions, for the bonuses that depend on who fights.
class LineUpFixture : public GameFixture {
protected:
    void Configure() override {
        // Every skill and companion shares these three levels, put in for the word LEVELS. The
        // owned effects 1, 3 and 6 rise by unequal steps, so a level taken for its neighbour shows
        // in a total.
        const auto withLevels = [](const char* json) {
            return ReplaceAll(json, "LEVELS", R"([
                {"mergeCost": 0, "ownedEffect": 1, "attackScale": 50, "attack": 70, "timeCd": 9},
                {"mergeCost": 2, "ownedEffect": 3, "attackScale": 60, "attack": 80, "timeCd": 9},
                {"mergeCost": 2, "ownedEffect": 6, "attackScale": 70, "attack": 90, "timeCd": 9}])");
        };
        // A table lives only until the next restart, so the pointer has to be set anew at every
        // start, which is when Configure runs.
        ConfigLoader::instance().skillConfig = &Table<SkillConfig>(withLevels(R"({
            "common": [{"itemID": "bolt", "impactStats": ["ATK"], "skillStatsContainer": {"skillStats": LEVELS}}],
            "epic": [{"itemID": "gale", "rarity": "Epic", "impactStats": ["ATK"], "skillStatsContainer": {"skillStats": LEVELS}},
                     {"itemID": "hail", "rarity": "Epic", "impactStats": ["ATK"], "skillStatsContainer": {"skillStats": LEVELS}}]})"));
        // Three companions are of type plant and one is of type sky, which allows both a line-up
        // of a single type and a mixed one.
        CompanionBridge::Init(Table<CompanionConfig>(withLevels(R"({
            "companionTypes": [{"companionGuid": "plant"}, {"companionGuid": "sky"}],
            "common": [
                {"itemID": "seed", "impactStats": ["ATK"], "companionType": ["plant"], "companionStatsContainer": {"companionStats": LEVELS}},
                {"itemID": "fern", "impactStats": ["ATK"], "companionType": ["plant"], "companionStatsContainer": {"companionStats": LEVELS}},
                {"itemID": "moss", "impactStats": ["ATK"], "companionType": ["plant"], "companionStatsContainer": {"companionStats": LEVELS}},
                {"itemID": "owl", "impactStats": ["ATK"], "companionType": ["sky"], "companionStatsContainer": {"companionStats": LEVELS}}]})")));
        // The two heroes draw on different fragments, and only the druid names a source and a
        // fragment condition, here 20. After the first entry each level asks for 1, which keeps
        // the sums small.
        CharacterModel::Init(Table<CharacterConfig>(R"({
            "characterLevelProgress": {"levelProgression": [
                {"expToNextLevel": 0}, {"expToNextLevel": 1}, {"expToNextLevel": 1}, {"expToNextLevel": 1}]},
            "unPromoteMaxLevel": 3, "promotions": [],
            "characters": [
                {"characterID": "witch", "fragmentType": "CharacterFragmentVillage"},
                {"characterID": "druid", "fragmentType": "CharacterFragmentForest",
                 "obtainSource": "Alchemy", "fragmentCondition": 20}]})"));
    }

    static void Join(int slot, const char* companion) { CompanionController::EquipCompanion(slot, companion, true); }
    static void Leave(int slot) { CompanionController::EquipCompanion(slot, "", false); }
    // The amount is added to what is held: 4 given to a holder of 3 makes 7.
    static void Give(ResourceType resource, double amount) { GameController::UpdateResource(resource, amount); }
    static double Held(ResourceType resource) { return MainModel::GetResource(resource); }

    // The message with which a table is refused; empty when it is accepted.
    template <class Config>
    static std::string Refusal(const std::string& json) {
        try {
            // The table is created before its text is read, so each call makes one in the loader,
            // refused or not.
            Table<Config>(json);
        } catch (const DataError& error) {
            // Only a DataError counts as a refusal; any other exception goes on to the test and
            // fails it.
            return error.what();
        }
        return {};
    }
};
