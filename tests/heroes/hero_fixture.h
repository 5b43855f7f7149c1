/*
 * Gives hero tests a small, fixed set of tables in place of the shipped ones, so that expected
 * figures can be worked out by hand. Configure fills the character, evolution and alchemy models,
 * and Hero fetches a record from the first. Figures in the tests depend on these numbers, so a
 * change here moves their expected values.
 */
#pragma once

#include "castle/alchemy/alchemy_model.h"
#include "heroes/evolution/evolution_model.h"
#include "heroes/roster/character_controller.h"
#include "heroes/roster/character_model.h"
#include "support/game_fixture.h"

// Three heroes, of whom "ash" and "elm" share a type; "sky" names a unique skill that no record has. The cap is level
// 3, then 4 and 5 by promotion.
class HeroFixture : public GameFixture {
protected:
    void Configure() override {
        // Ash and elm leave out fragmentType and so share the default, while sky names its own;
        // that is what splits the fragment-scoped bonuses. Only ash has an evolution, with its own
        // prices: 5 fragments and 6 shards to awaken, 7 and 8 for a skill evolution. The second
        // promotion lists no value for rarity S.
        CharacterModel::Init(Table<CharacterConfig>(R"({
            "characterLevelProgress": {"levelProgression": [
                {"expToNextLevel": 0}, {"expToNextLevel": 100}, {"expToNextLevel": 200},
                {"expToNextLevel": 300}, {"expToNextLevel": 400}, {"expToNextLevel": 500}]},
            "unPromoteMaxLevel": 3,
            "characters": [
                {"characterID": "ash", "characterName": "Ash", "skin": "ash", "icon": "plain", "unitSkillId": "spark",
                 "ownedEffects": [{"levelUnlock": 2, "impactStats": "HP", "statsValue": 2.5}],
                 "hasEvolution": true,
                 "evolution": {"icon": "awake", "evolutionPrefab": "tree", "costAwaken": {"fragment": 5, "expShard": 6},
                               "costSkillEvolution": {"fragment": 7, "expShard": 8}}},
                {"characterID": "elm", "rarity": "S", "obtainSource": "FirstPurchase",
                 "ownedEffects": [{"levelUnlock": 3, "impactStats": "HP", "statsValue": 10}]},
                {"characterID": "sky", "fragmentType": "CharacterFragmentSky", "unitSkillId": "gale",
                 "ownedEffects": [{"levelUnlock": 2, "impactStats": "ATK", "statsValue": 1}]}],
            "remoteCharacters": [{"characterID": "festive", "characterName": "Holly", "skin": "holly", "rarity": "SS"}],
            "promotions": [
                {"promotionLevel": 1, "maxCharacterLevel": 4, "coin": 1, "tear": 1,
                 "bonusStats": [{"rarity": "F", "values": 10}, {"rarity": "S", "values": 30}]},
                {"promotionLevel": 2, "maxCharacterLevel": 5, "coin": 2, "tear": 2,
                 "bonusStats": [{"rarity": "F", "values": 25}]}],
            "unitSkillConfig": {"unitSkills": [{"id": "spark", "levelUnlock": 3}]}
        })"));
        // Awaken has no cost here because the hero's record prices it. The tree's id must match
        // ash's evolutionPrefab. Bonuses do not need a cell: tests complete names such as Char-2
        // and Fragment-1 that the tree does not hold, and their value comes from the type's
        // config, 10 for AtkChar and 4 for HpChar.
        EvolutionModel::Init(Table<EvolutionConfig>(R"({
            "evolutionNodeConfigs": [
                {"type": "Awaken"},
                {"type": "AtkChar", "impactStats": "ATK", "effectValue": 10, "cost": {"fragment": 1, "expShard": 2}},
                {"type": "HpChar", "impactStats": "HPRecovery", "effectValue": 4, "cost": {"fragment": 1, "expShard": 2}},
                {"type": "CardLimitAll", "impactStats": "ResearchCardLimit", "effectValue": 2,
                 "cost": {"fragment": 1, "expShard": 2}}],
            "trees": [{"id": "tree", "cells": [
                {"nodeName": "char-awaken", "type": "Awaken", "position": [0, 0], "nearNodes": []},
                {"nodeName": "Char-1", "type": "AtkChar", "position": [0, 1], "nearNodes": ["char-awaken"]}]}]
        })"));
        // A hero collected moves the workshop's tier, which the workshop's table gives.
        AlchemyModel::Init(ShippedTable<AlchemyConfig>("alchemy-config"));
    }

    // The lookup is dereferenced unchecked, so pass an id that the table holds. The reference is
    // to the config's own record, so its address can serve as the evolution target.
    static const Character& Hero(const std::string& id) { return *CharacterModel::characterConfig->GetCharacter(id); }
};
