#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "skills/effects/skill_hit.h"

// What the equippable skills and the heroes' own have in common: being cast by id, and the ways of striking.
class BattleSkill : public Component {
public:
    void Bind(Binder& bind) override { BIND(m_audioCast); }

    // Starts the skill if the id is its own.
    virtual void Cast(const std::string& id);
    const std::string& skillID() const { return id; }

    // Rolled anew at every call.
    virtual SkillHit GetTotalDamage() const = 0;

protected:
    // The square that one arrow of a volley strikes.
    static constexpr Vec2 ARROW_AREA{150, 150};

    // The cast clip of a skill that has one (the boar's, the tornado's wind), then its own start.
    virtual void BeginCast();
    void PlayCastClip() const;
    virtual void StartSkill() = 0;
    virtual void CastComplete() = 0;

    // What the hero's stats and ring make of a hit at 100 %, before the bonuses of the single skill.
    static double CommonDamage();

    // Every enemy among them takes a roll of its own.
    void StrikeEach(const std::vector<Ref<Collider>>& colliders) const;
    // Drops a meteor on each point of the seed's pattern, whatever the battle speed, and completes the cast.
    // The meteor swarm's fire (`IFire`) and the toxic orbs' are this one routine.
    Routine IDropMeteors(Template meteor, std::function<Node&()> parent, int seed, int count, float delay);

    // Effects outlive their skill and still strike through it, so their callbacks keep it callable.
    std::function<void()> Lasting(std::function<void()> action);
    std::function<void()> Completion();

    // What hangs on the ground scrolls away with it; what hangs beside the skill stays with the hero.
    static Node& ground();
    Node& container() const { return *node().parent(); }

    std::string id;

private:
    // Under one name for every skill that has a cast clip, the tornado's `m_audioTornado` among them; the volleys play
    // their own fire clip as their routine begins.
    SoundName m_audioCast;
};
