#pragma once

#include "engine/scene/component.h"

struct UnitSkill;

// Casts the current hero's unique skill, which hangs under its node: as soon as it is bound or unlocked, and again
// whenever the cooldown after a finished cast has run out.
class UnitDisplaySkill : public Component {
public:
    void OnCreate() override;

    void Init(const UnitSkill& configObj, bool unlock);
    void CastSkill();

private:
    void OnCastSkill(const std::string& skillId);
    void OnSkillCastComplete();
    void OnUnlockCharacterSkill(const UnitSkill* skill);
    void OnBattleStart();
    Routine ICDSkillCharacter(float duration);

    // The cooldown and the auto-cast flag (`m_autoCast`) are read off the record itself and the pause (`m_pause`) off
    // the battle speed, which always holds what its event last announced, so no handler of that event
    // (`OnBattleSpeed`) keeps a copy; nothing outside asks whether the skill is ready (`ReadyToCast`).
    const UnitSkill* m_config = nullptr;
    RoutineHandle m_cDRoutine;
    bool m_readyToCast = false;
    bool m_unlock = false;
};
