/*
 * Checks the shipped tables against each other, with the game booted on its real content. The
 * first test walks through the heroes and looks up each one's skill, tree, icons and effect texts;
 * the second checks that early experience and mastery prices fit together.
 */
#include <set>

#include "heroes/evolution/evolution_model.h"
#include "heroes/mastery/mastery_model.h"
#include "heroes/roster/character_controller.h"
#include "heroes/roster/character_model.h"
#include "support/game_fixture.h"

namespace {

// What the screens take for granted across the shipped tables, and no single loader can see.
using HeroContentTest = BootedGameFixture;

TEST_F(HeroContentTest, EveryHeroHasItsOwnSkillATreeAndItsIcons) {
    const CharacterConfig& config = *CharacterModel::characterConfig;
    std::set<std::string> skills;
    std::set<CharacterObtainSource> sources;
    for (const Character& hero : config.characters) {
        SCOPED_TRACE(hero.characterID);
        // The insert fails on a prefab already in the set, so two heroes sharing a skill are
        // caught at the second one.
        EXPECT_TRUE(skills.insert(config.unitSkillConfig.GetPrefabSkill(hero.unitSkillId)).second);
        sources.insert(hero.obtainSource);
        // GetTree and GetFragmentIcon take no hero and answer for the target, which must be set
        // first for each hero.
        EvolutionModel::SetCharacterTarget(&hero);
        EXPECT_EQ(EvolutionModel::GetTree() != nullptr, hero.hasEvolution);
        EXPECT_NE(EvolutionModel::GetFragmentIcon(), "");
        EXPECT_NE(config.GetRarityIcon(hero.rarity), "");
        for (const CharacterBonusEffect& effect : hero.ownedEffects) {
            EXPECT_NE(config.GetStatsIcon(effect.impactStats), "");
            EXPECT_EQ(effect.GetDescription().find('/'), std::string::npos);
        }
    }
    // Sources were gathered in a set, so equal sizes mean that each way of obtaining a hero is
    // used by at least one hero.
    EXPECT_EQ(sources.size(), ValuesOf<CharacterObtainSource>().size());
    EXPECT_TRUE(config.GetCharacter("character-5") && config.GetCharacter("character-limited-1"));
}

TEST_F(HeroContentTest, OneShardGivesALevelWhosePointBuysTheFirstNode) {
    // 50 is what one shard gives without an experience bonus.
    CharacterController::IncreaseCharacterExp(CharacterModel::currentCharacter(), 50);
    EXPECT_GE(CharacterModel::GetCurrentCharacter()->LevelFromExp(), 2);
    for (MasteryTab tab : ValuesOf<MasteryTab>()) {
        GameController::UpdateResource(MasteryModel::GetPointResource(tab), 1);
        EXPECT_TRUE(MasteryModel::IsEnhanceMasteryTree(tab, MasteryModel::GetPointResource(tab)));
    }
}

}  // namespace
