#pragma once

#include <string>

#include "engine/base/event.h"

class Character;
class Collider;
class CharacterOwnedEffectUI;
struct CharacterBonusEffect;
struct UnitSkill;

// Every change to the roster. A bonus is booked once, by the step that earns it; nothing recomputes it at start.
class CharacterController {
public:
    // The previous hero, then the new one.
    static inline Event<const Character*, const Character*> changeCharacterEvent;
    // Also raised when a hero is collected or only shown.
    static inline Event<std::string> increaseCharacterLevelEvent;
    static inline Event<std::string> promoteCharacterEvent;
    static inline Event<const Character*> selectCharacterUIEvent;
    static inline Event<std::string, int> increaseCharacterExpEvent;
    static inline Event<CharacterOwnedEffectUI*, bool> activateCharacterOwnedEffectInfor;
    static inline Event<const CharacterBonusEffect*> activateCharacterBonusEffectEvent;
    static inline Event<const UnitSkill*> activateCharacterSkillEffectEvent;
    static inline Event<> showFirstPurchaseCharacterEvent;
    // The unique skills cast through these, never through the hub's events of the same names.
    static inline Event<std::string> castSkillEvent;
    static inline Event<> skillCastCompleteEvent;
    static inline Event<Collider*> dealDamageBossEvent;

    static void ChangeCharacter(const std::string& id);
    // These three return false, having done nothing, when the model refuses. The caller takes any price.
    static bool CollectCharacter(const std::string& id);
    static bool IncreaseCharacterLevel(const std::string& id, int addedLevels);
    static bool PromoteCharacter(const std::string& id);
    static void IncreaseCharacterExp(const std::string& id, int value);

    // Signals between the hero screens.
    static void SelectCharacterUI(const Character* character);
    static void ActiveOwnedEffectUI(CharacterOwnedEffectUI* display, bool active);
    static void ActivateCharacterBonusEffct(const CharacterBonusEffect* effect);
    static void ActivateCharacterSkillEffect(const UnitSkill* unitSkill);
    static void ShowFirstPurchase();
    static void ShowInformationCharacter(const std::string& id);

    static void CastSkill(const std::string& skillId);
    static void SkillCastCompleted();
    static void DealDamageBoss(Collider* collider);
};
