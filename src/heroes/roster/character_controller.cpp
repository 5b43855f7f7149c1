/*
 * Carries a hero's changes from CharacterModel to the rest of the game: the model changes first,
 * then whatever depends on it is updated, and an event goes out last. Collecting, levelling and
 * promoting return false at once when the model refuses, so no bonus moves and no event is raised.
 * The later methods mostly just raise an event for whoever listens.
 */
#include "heroes/roster/character_controller.h"

#include "castle/alchemy/alchemy_controller.h"
#include "heroes/evolution/evolution_model.h"
#include "heroes/roster/character_model.h"
#include "store/iap_manager.h"

// The evolution bonuses move here, in the same step as the saved id: the legion changes heroes while the hero screen
// is closed, and bonuses moved only by that screen would stay on a hero who no longer fights.
void CharacterController::ChangeCharacter(const std::string& id) {
    // Read before the model switches, since afterwards the same call gives the new hero and the
    // old one's bonuses could not be told apart.
    const Character* previous = CharacterModel::GetCurrentCharacter();
    CharacterModel::ChangeCharacter(id);
    const Character* current = CharacterModel::GetCurrentCharacter();
    EvolutionModel::ReApplyBonusStats(*previous, *current);
    changeCharacterEvent.Raise(previous, current);
}

bool CharacterController::CollectCharacter(const std::string& id) {
    if (!CharacterModel::CollectCharacter(id)) return false;
    AlchemyController::UpdateElexirProduction();
    increaseCharacterLevelEvent.Raise(id);
    return true;
}

bool CharacterController::IncreaseCharacterLevel(const std::string& id, int addedLevels) {
    if (!CharacterModel::IncreaseCharacterLevel(id, addedLevels)) return false;

    const CharacterConfig& config = *CharacterModel::characterConfig;
    if (const Character* hero = config.GetCharacter(id)) {
        const int level = CharacterModel::CharacterLevel(id);
        // The bonus is found by the level now reached. Activating it books the stat and comes back
        // through ActivateCharacterBonusEffct, all before the level event, so listeners to that
        // event find the stat already booked.
        if (const CharacterBonusEffect* effect = hero->GetOwnedEffectByLevelUnlock(level)) effect->Activate(true);
        const UnitSkill* skill = config.unitSkillConfig.GetUnitSkill(hero->unitSkillId);
        if (skill && skill->IsActiveSkill(level)) skill->Activate();
    }
    increaseCharacterLevelEvent.Raise(id);
    return true;
}

bool CharacterController::PromoteCharacter(const std::string& id) {
    if (!CharacterModel::PromoteCharacter(id)) return false;

    const CharacterConfig& config = *CharacterModel::characterConfig;
    const Character* hero = config.GetCharacter(id);
    const int level = CharacterModel::CharacterPromoteLevel(id);
    if (const CharacterPromotion* reached = config.GetPromotion(level); hero && reached) {
        // Each row holds the whole ATK percentage, so the row left is withdrawn before the new one
        // is added: going from 10 to 15 books -10 and +15, leaving 15 rather than 25. The first
        // row has none before it to withdraw.
        const CharacterPromotion* left =
            reached == &config.promotions.front() ? nullptr : config.GetPromotion(level - 1);
        if (left) left->Activate(false, hero->rarity);
        reached->Activate(true, hero->rarity);
    }
    promoteCharacterEvent.Raise(id);
    return true;
}

void CharacterController::IncreaseCharacterExp(const std::string& id, int value) {
    CharacterModel::IncreaseCharacterExp(id, value);
    increaseCharacterExpEvent.Raise(id, value);
}

void CharacterController::SelectCharacterUI(const Character* character) {
    selectCharacterUIEvent.Raise(character);
}

void CharacterController::ActiveOwnedEffectUI(CharacterOwnedEffectUI* display, bool active) {
    activateCharacterOwnedEffectInfor.Raise(display, active);
}

void CharacterController::ActivateCharacterBonusEffct(const CharacterBonusEffect* effect) {
    activateCharacterBonusEffectEvent.Raise(effect);
}

void CharacterController::ActivateCharacterSkillEffect(const UnitSkill* unitSkill) {
    activateCharacterSkillEffectEvent.Raise(unitSkill);
}

void CharacterController::ShowFirstPurchase() {
    // Cleared before the event, so a listener that reads the flag finds it already false.
    IAPManager::tempFirstPurchase = false;
    showFirstPurchaseCharacterEvent.Raise();
}

void CharacterController::ShowInformationCharacter(const std::string& id) {
    // No level changes here; the listeners of collecting and levelling run for this hero.
    increaseCharacterLevelEvent.Raise(id);
}

void CharacterController::CastSkill(const std::string& skillId) {
    castSkillEvent.Raise(skillId);
}

void CharacterController::SkillCastCompleted() {
    skillCastCompleteEvent.Raise();
}

void CharacterController::DealDamageBoss(Collider* collider) {
    dealDamageBossEvent.Raise(collider);
}
