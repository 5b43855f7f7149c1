/*
 * Passes each call on to the game controller, the model, the loaded configuration or another
 * feature's bridge, and keeps no state of its own. Changes mostly go to GameController, while
 * stats, stages, items and summon counts are read straight from MainModel. Arguments go on
 * unchecked, so ranges and unknown ids are left to the code called; GetDamageBySkill alone handles
 * a missing entry itself.
 */
#include "core/module_bridge.h"

#include "companions/companion_bridge.h"
#include "core/config_loader.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "equipment/items/skill_config.h"
#include "heroes/roster/character_bridge.h"
#include "quests/battle_pass/battle_pass_bridge.h"
#include "quests/daily/daily_quest_controller.h"
#include "quests/main/quest_bridge.h"

void ModuleBridge::UpdateCoin(float value) {
    GameController::UpdateTotalCoin(value);
}

void ModuleBridge::UpdateGem(float value) {
    GameController::UpdateTotalGem(value);
}

void ModuleBridge::UpdateResource(ResourceType resourceType, double value) {
    GameController::UpdateResource(resourceType, value, true);
}

double ModuleBridge::GetResource(ResourceType resourceType) {
    return MainModel::GetResource(resourceType);
}

// The amount is narrowed to a float, which holds whole numbers exactly only up to 16,777,216: a
// bonus of 16,777,217 arrives as 16,777,216.
void ModuleBridge::UpdateBonusMainStats(PlayerStats playerStats, double value) {
    GameController::UpdateBonusMainStats(playerStats, static_cast<float>(value));
}

// The hub raiser's two steps, taken here: the model's change, then the event.
void ModuleBridge::UpdateBonusStats(StatsSource statsSource, PlayerStats statsIndex, float value) {
    // The model must change first: it adds the value, saves the table and recomputes the stat's
    // total, so a handler of the event that reads GetTotalStats finds the new total. The value is
    // a percentage added within its source, and sources multiply each other: a base of 200 with
    // one source at 50 gives 300, and adding 10 there gives 320, not 330.
    MainModel::UpdateBonusStats(statsSource, statsIndex, value);
    // Carries the amount added, not the source's new bonus or the stat's new total.
    GameController::updateBonusStatsEvent.Raise(statsIndex, value);
}

// Reads the total that MainModel::UpdateTotalStats last stored, without computing it again; a
// change to a level or bonus shows here only once that has run for the stat.
double ModuleBridge::GetTotalStats(PlayerStats statsIndex) {
    return MainModel::totalStats[statsIndex];
}

// The first upgrade of a stat stores 1 whatever its step, which MainModel::GetStatsLevel shows as
// 2. That method passes -1 as the fallback for a stat with no entry, to show 0; no fallback is
// passed here.
int ModuleBridge::GetCharacterStats(PlayerStats statsIndex) {
    return MainModel::mainCharacterStatsLevel().Get(statsIndex);
}

int ModuleBridge::GetCurrentStage() {
    return MainModel::currentStage();
}

int ModuleBridge::GetHighestStage() {
    return MainModel::highestStage();
}

int ModuleBridge::GetEquippableItemLevel(const std::string& itemID) {
    return MainModel::GetEquippableItemLevel(itemID);
}

int ModuleBridge::GetEquippableItemAmount(const std::string& itemID) {
    return MainModel::GetEquippableItemAmount(itemID);
}

void ModuleBridge::CollectEquippableItem(const std::string& itemID, int value) {
    GameController::CollectEquippableItem(itemID, value);
}

// Every id takes the controller's companion path; the kind of item it names is not looked at here.
void ModuleBridge::UpdateEquippableItemLevel(const std::string& itemID, int targetLevel) {
    GameController::UpdateCompanionLevel(itemID, targetLevel);
}

bool ModuleBridge::IsEquippableItemCollected(const std::string& itemID) {
    return MainModel::IsEquippableItemCollected(itemID);
}

void ModuleBridge::ShowSummonResult(const std::vector<const EquippableItem*>& result, const SummonData& summonData) {
    GameController::ShowSummonResult(result, summonData, /*center=*/false, /*allowContinue=*/true);
}

void ModuleBridge::UpdateSummonLevel(SummonType summonType, int targetLevel) {
    GameController::UpdateSummonLevel(summonType, targetLevel);
}

int ModuleBridge::GetSummonLevel(SummonType summonType) {
    return MainModel::GetSummonLevel(summonType);
}

void ModuleBridge::UpdateSummonWithAdAmount(SummonType summonType, int value) {
    GameController::UpdateSummonWithAdAmount(summonType, value);
}

int ModuleBridge::GetSummonWithAdAmount(SummonType summonType) {
    return MainModel::GetSummonWithAdAmount(summonType);
}

// Goes to the model directly, unlike the summon level and ad count, which change through
// GameController; no event is raised here.
void ModuleBridge::CollectSummonItem(SummonType summonType, int value) {
    MainModel::CollectSummonItem(summonType, value);
}

int ModuleBridge::GetSummonItemAmount(SummonType summonType) {
    return MainModel::GetSummonItemAmount(summonType);
}

// Hands out a reference, where GetCurrentCompanion returns a copy: a caller that may change the
// current skills while walking the list should copy it first.
const std::vector<std::string>& ModuleBridge::GetCurrentSkill() {
    return MainModel::currentSkills();
}

float ModuleBridge::GetDamageBySkill(const std::string& skillId) {
    const Skill* skill = GetSkill(skillId);
    // An id that the catalogue lacks (a damaged save's) deals nothing: reading the skill that is not there would crash.
    return skill ? skill->GetAttack() : 0;
}

// The result can be null for an id the catalogue lacks, so callers check it as GetDamageBySkill
// does. They borrow the skill and must not delete it.
const Skill* ModuleBridge::GetSkill(const std::string& skillId) {
    return ConfigLoader::instance().skillConfig->GetSkill(skillId);
}

bool ModuleBridge::HasEnhanceableCompanion() {
    return CompanionBridge::HasEnhanceableCompanion();
}

std::vector<std::string> ModuleBridge::GetCurrentCompanion() {
    return CompanionBridge::GetCurrentCompanion();
}

std::vector<std::string> ModuleBridge::GetCompanionTypes(const std::string& companionId) {
    return CompanionBridge::GetCompanionTypes(companionId);
}

// The vector belongs to the caller, but the companions it points to do not.
std::vector<const Companion*> ModuleBridge::GetCompanionByType(const std::string& companionType) {
    return CompanionBridge::GetCompanionByType(companionType);
}

void ModuleBridge::CompanionEnhance() {
    GameController::CompanionEnhance();
}

int ModuleBridge::GetTotalQuestCompleted() {
    return QuestBridge::GetTotalQuestCompleted();
}

void ModuleBridge::UpdateProgressQuest() {
    GameController::UpdateProgressQuest();
}

void ModuleBridge::UpdateQuestSummon(SummonType type, int value) {
    QuestBridge::UpdateQuestSummon(type, value);
}

void ModuleBridge::UpdateQuestCollection(QuestPropertyType questPropertyType, int value) {
    QuestBridge::UpdateQuestCollection(questPropertyType, value);
}

// The type is a bare int, so the compiler will not catch a wrong number here as it does for the
// quest calls that take an enumeration.
void ModuleBridge::UpdateCollectDailyQuest(int questType, int value) {
    DailyQuestController::UpdateCollectDailyQuest(questType, value);
}

void ModuleBridge::ApplyCollectionQuestBattlePass(QuestBattlePassType questType, int amount) {
    BattlePassBridge::ApplyCollectionQuest(questType, amount);
}

void ModuleBridge::CloseCollectCharacterEffect() {
    BattlePassBridge::CloseCollectCharacterEffect();
}

void ModuleBridge::UpdateReferenceTutorial(int indexTutorial, const std::vector<Ref<Node>>& refObj) {
    GameController::UpdateReferenceTutorial(indexTutorial, refObj);
}

void ModuleBridge::ShowNotification(const std::string& content, int startPosHeight) {
    GameController::ShowNotification(content, startPosHeight);
}

void ModuleBridge::PlayerHeal(float percent) {
    GameController::PlayerHeal(percent);
}

void ModuleBridge::CollectionCharacter(const std::string& characterId) {
    CharacterBridge::CollectionCharacter(characterId);
}

void ModuleBridge::ShowInformationCharacter(const std::string& characterId) {
    CharacterBridge::ShowInformationCharacter(characterId);
}
