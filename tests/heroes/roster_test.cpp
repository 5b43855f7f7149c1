/*
 * Pins how heroes are collected, gain experience, level up, get promoted and choose skills. A test
 * usually acts through CharacterController, may listen to its events, and then reads
 * CharacterModel, the booked bonuses and the saved text. Restart loads the model from the saved
 * text again, so what is checked after it has survived the save. A promotion is refused below the
 * level cap, so tests climb with LevelToCap first. Tests that need odd rows load their own table
 * through CharacterModel::Init.
 */
#include <set>

#include "engine/assets/data_node.h"
#include "hero_fixture.h"
#include "services/remote_config.h"

namespace {

using RosterTest = HeroFixture;

// Climbs one level at a time until the controller refuses, as it does at the cap of the hero's
// present promotion or for an unknown id.
void LevelToCap(const std::string& id) {
    while (CharacterController::IncreaseCharacterLevel(id, 1)) {
    }
}

TEST_F(RosterTest, AHeroIsCollectedOnceAndKept) {
    // A fresh save holds ash at level 1 and the others at 0, and level 0 means not collected.
    EXPECT_EQ(SavedText("character-levels"), "ash:1;elm:0;sky:0");
    EXPECT_EQ(CharacterModel::currentCharacter(), "ash");
    int announced = 0;
    CharacterController::increaseCharacterLevelEvent.Subscribe([&] { ++announced; });

    EXPECT_TRUE(CharacterController::CollectCharacter("sky"));
    EXPECT_FALSE(CharacterController::CollectCharacter("sky"));
    EXPECT_EQ(announced, 1);
    EXPECT_FALSE(CharacterModel::firstPurchaseCharacterCollected());
    CharacterController::CollectCharacter("elm");

    Restart();
    EXPECT_EQ(CharacterModel::TotalCollectedCharacter(), 3);
    EXPECT_TRUE(CharacterModel::firstPurchaseCharacterCollected());
}

TEST_F(RosterTest, ExperienceBecomesLevelsUpToTheLastRow) {
    // The totals run 99, 100, 299, 300, 1000: level 2 opens at 100 and level 3 at 100 + 200. The
    // last step adds INT32_MAX to 1000, more than a 32-bit int can hold, and the level must stay
    // at 5.
    for (auto [added, level] : {std::pair{99, 1}, {1, 2}, {199, 2}, {1, 3}, {700, 5}, {INT32_MAX, 5}}) {
        CharacterController::IncreaseCharacterExp("sky", added);
        EXPECT_EQ(Hero("sky").LevelFromExp(), level) << CharacterModel::CharacterExp("sky");
    }

    CharacterController::IncreaseCharacterExp("ash", 150);
    CharacterController::IncreaseCharacterLevel("ash", 1);
    // Of the 150 points level 2 took 100, so 50 are left towards the 200 that level 3 asks.
    EXPECT_EQ(Hero("ash").CalculateExp(), std::pair(50, 200));
}

TEST_F(RosterTest, LevelsUnlockEffectAndSkillOnceAndStopAtTheCap) {
    std::string heard;
    CharacterController::activateCharacterBonusEffectEvent.Subscribe([&] { heard += "effect "; });
    CharacterController::activateCharacterSkillEffectEvent.Subscribe([&] { heard += "skill "; });
    CharacterController::increaseCharacterLevelEvent.Subscribe([&] { heard += "level "; });

    LevelToCap("ash");
    CharacterController::PromoteCharacter("ash");
    LevelToCap("ash");

    // An unlock is heard before the level-up that brings it. The second climb, after the
    // promotion, adds no further effect or skill.
    EXPECT_EQ(heard, "effect level skill level level ");
    EXPECT_EQ(Bonus(StatsSource::CharacterPassive, PlayerStats::HP), 2.5);
    EXPECT_FALSE(CharacterController::IncreaseCharacterLevel("stranger", 1));
}

// Only a level-up books an owned effect, and collecting a hero is none.
TEST_F(RosterTest, AnEffectUnlockedAtLevelOneIsNeverBooked) {
    // Both effects open at level 1 and the cap is 2, so the one level-up of each hero passes no
    // unlock. Elm's level of 2 below proves that the climb took place.
    CharacterModel::Init(Table<CharacterConfig>(R"({
        "characterLevelProgress": {"levelProgression": [{"expToNextLevel": 0}, {"expToNextLevel": 100},
                                                        {"expToNextLevel": 200}]},
        "unPromoteMaxLevel": 2, "promotions": [], "unitSkillConfig": {"unitSkills": []},
        "characters": [{"characterID": "ash", "ownedEffects": [{"levelUnlock": 1, "impactStats": "HP", "statsValue": 4}]},
                       {"characterID": "elm", "ownedEffects": [{"levelUnlock": 1, "impactStats": "HP", "statsValue": 6}]}]
    })"));
    CharacterController::CollectCharacter("elm");
    LevelToCap("ash");
    LevelToCap("elm");
    EXPECT_EQ(CharacterModel::CharacterLevel("elm"), 2);
    EXPECT_EQ(Bonus(StatsSource::CharacterPassive, PlayerStats::HP), 0);
}

// A level may ask for no experience or less, the table may hold two levels only, a promotion may keep or lower the
// cap and a hero may be sold for nothing: the table loads and the levels follow the experience as they add up.
TEST_F(RosterTest, TheTableTakesLevelsOfNothingAndCapsThatStayPut) {
    CharacterModel::Init(Table<CharacterConfig>(R"({
        "characterLevelProgress": {"levelProgression": [{"expToNextLevel": 0}, {"expToNextLevel": 5},
                                                        {"expToNextLevel": 0}, {"expToNextLevel": -5},
                                                        {"expToNextLevel": 10}]},
        "unPromoteMaxLevel": 4, "unitSkillConfig": {"unitSkills": []},
        "promotions": [{"promotionLevel": 1, "maxCharacterLevel": 4, "coin": 0, "tear": 0, "bonusStats": []},
                       {"promotionLevel": 2, "maxCharacterLevel": 3, "coin": 0, "tear": 0, "bonusStats": []}],
        "characters": [{"characterID": "ash", "ownedEffects": []},
                       {"characterID": "elm", "obtainSource": "Gem", "ownedEffects": []},
                       {"characterID": "oak", "obtainSource": "Alchemy", "ownedEffects": []}]
    })"));
    // The rows add up to 0, 5, 5, 0 and 10 for levels 1 to 5. With no points the count stops at
    // level 2's 5 and does not reach level 4's 0; five points pass levels 2, 3 and 4 and stop
    // before 10.
    EXPECT_EQ(Hero("ash").LevelFromExp(), 1);
    // Level 1's five points bring the level of nothing and the one below nothing with them.
    CharacterController::IncreaseCharacterExp("ash", 5);
    EXPECT_EQ(Hero("ash").LevelFromExp(), 4);
    EXPECT_EQ(Hero("elm").gemCost, 0);

    const auto read = [](std::string_view rows) {
        CharacterLevelProgress progress;
        progress.Read(DataNode::Parse(std::string(R"({"levelProgression": [)") + std::string(rows) + "]}"));
    };
    // Two rows are the least a progression may hold, and the first must ask 0: the pair of fives
    // fails on its first row, since a 5 in the second was accepted above.
    EXPECT_NO_THROW(read(R"({"expToNextLevel": 0}, {"expToNextLevel": 0})"));
    EXPECT_ANY_THROW(read(R"({"expToNextLevel": 0})"));
    EXPECT_ANY_THROW(read(R"({"expToNextLevel": 5}, {"expToNextLevel": 5})"));

    // A hero typed by a resource that is no hero fragment would be crafted and evolved with it.
    const auto hero = [](std::string_view type) {
        Character character;
        character.Read(DataNode::Parse(R"({"characterID": "fir", "fragmentType": ")" + std::string(type) + R"("})"));
    };
    EXPECT_NO_THROW(hero("CharacterFragmentCastle"));
    EXPECT_ANY_THROW(hero("Gem"));
}

TEST_F(RosterTest, ASkillRecordChoosesItsPercentAndFallsBackToItsOwnText) {
    UnitSkill skill;
    skill.percentATK = 40;
    skill.rangePercentATK = {80, 120};
    EXPECT_EQ(skill.GetPercentDamage(), 100);
    skill.unitATKType = UnitATKType::Percent;
    EXPECT_EQ(skill.GetPercentDamage(), 40);
    skill.unitATKType = UnitATKType::Range;
    std::set<float> drawn;
    // The set sorts and drops duplicates: more than one entry means the percent is drawn anew per
    // call, and its ends are the lowest and highest draw.
    for (int i = 0; i < 20; ++i) drawn.insert(skill.GetPercentDamage());
    EXPECT_GT(drawn.size(), 1u);
    EXPECT_GE(*drawn.begin(), 80);
    EXPECT_LE(*drawn.rbegin(), 120);
    // A choice by a number that names none is read, and falls back as Unknown does.
    const auto read = DataNode::Parse(R"({"id": "x", "levelUnlock": 1, "unitATKType": 3})").As<UnitSkill>();
    EXPECT_EQ(read.GetPercentDamage(), 100);

    skill.languageId = "NO_SUCH_SKILL_TEXT";
    skill.description = "Strikes twice";
    EXPECT_EQ(skill.LocalizedDescriptionString(), "Strikes twice");

    const UnitSkillConfig& skills = CharacterModel::characterConfig->unitSkillConfig;
    EXPECT_NE(skills.GetUnitSkill("spark"), nullptr);
    EXPECT_EQ(skills.GetUnitSkill("Spark"), nullptr);
    EXPECT_EQ(skills.GetPrefabSkill("Spark"), "");
    // A hero may name a skill that no record has: the table loads and the hero has no unique skill.
    EXPECT_EQ(skills.GetUnitSkill(Hero("sky").unitSkillId), nullptr);
    EXPECT_FALSE(Hero("sky").unitSkillId.empty());
}

TEST_F(RosterTest, EachHeroGivesOnlyItsLatestPromotion) {
    const auto bonus = [] { return Bonus(StatsSource::CharacterPromotion, PlayerStats::ATK); };
    EXPECT_FALSE(CharacterController::PromoteCharacter("ash"));

    CharacterController::CollectCharacter("elm");
    // The bonus is the sum over heroes. Ash's first promotion gives 10 and elm's adds 30; ash's
    // second takes the place of its 10, so 55 is 25 + 30.
    for (auto [id, expected] : {std::pair{"ash", 10}, {"elm", 40}, {"ash", 55}}) {
        LevelToCap(id);
        EXPECT_TRUE(CharacterController::PromoteCharacter(id));
        EXPECT_EQ(bonus(), expected);
    }

    LevelToCap("ash");
    EXPECT_FALSE(CharacterController::PromoteCharacter("ash"));
    Restart();
    EXPECT_TRUE(CharacterModel::IsMaxPromotion("ash"));
    EXPECT_EQ(bonus(), 55);
}

TEST_F(RosterTest, ARemoteLookChangesOnlyTheLook) {
    RemoteConfig::firstIAPCharacter = "festive";
    Configure();
    EXPECT_EQ(Hero("elm").GetName(), "Holly");
    EXPECT_EQ(Hero("elm").GetSkin(), "holly");
    EXPECT_EQ(Hero("elm").rarity, CharacterRarity::S);
    EXPECT_EQ(Hero("ash").GetName(), "Ash");
}

TEST_F(RosterTest, TheCurrentHeroIsWrittenAsItStandsAndReadBackAsTheDefaultWhenEmpty) {
    int changes = 0;
    CharacterController::changeCharacterEvent.Subscribe([&] { ++changes; });

    // The plain setter saves at once without raising changeCharacterEvent.
    CharacterModel::currentCharacter("sky");
    EXPECT_EQ(SavedText("current-character"), "sky");
    CharacterModel::currentCharacter("");
    EXPECT_EQ(CharacterModel::currentCharacter(), "ash");
    EXPECT_EQ(SavedText("current-character"), "ash");
    EXPECT_EQ(changes, 0);
}

TEST_F(RosterTest, ASaveFromLargerTablesIsBroughtInside) {
    SetSavedText("current-character", "retired");
    SetSavedText("character-levels", "ash:0;elm:90");
    SetSavedText("character-promote-levels", "elm:7");
    Restart();

    EXPECT_EQ(CharacterModel::currentCharacter(), "ash");
    // Ash cannot fall below level 1, elm's 90 is cut to the last level, and sky, absent from the
    // text, comes back as 0. Promotion 7 is likewise cut to 2.
    EXPECT_EQ(SavedText("character-levels"), "ash:1;elm:5;sky:0");
    EXPECT_EQ(CharacterModel::CharacterPromoteLevel("elm"), 2);
}

TEST_F(RosterTest, ExperienceThatFallsShortOfTheSavedLevelIsMadeUp) {
    SetSavedText("character-levels", "ash:3;elm:2");
    SetSavedText("character-exps", "ash:120;elm:150;sky:-4");
    Restart();

    // Ash at level 3 needs 100 + 200 = 300 points, so its 120 are raised to that. Elm's 150
    // already cover the 100 of level 2 and stay; a negative total becomes 0.
    EXPECT_EQ(SavedText("character-exps"), "ash:300;elm:150;sky:0");
    EXPECT_EQ(Hero("ash").CalculateExp(), std::pair(0, 300));
    EXPECT_EQ(Hero("ash").LevelFromExp(), 3);
}

}  // namespace
