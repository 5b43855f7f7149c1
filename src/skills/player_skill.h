#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "skills/effects/skill_hit.h"

class Skill;
struct MITransferableData;
enum class MagicItemGradeEffectType;

// An active skill on the field, made from its definition's layout by a slot of the cast bar or by a relic or
// treasure that casts it. It knows what a hit is worth; a subclass says what a cast spawns.
class PlayerSkill : public Component {
public:
    // An unannounced skill is cast only by a direct call, listens to nothing and reports nothing.
    static PlayerSkill& Create(const Skill& definition, Node& parent, Node& hero, bool announced);

    void Bind(Binder& bind) override { BIND(m_audioCast); }
    void OnCreate() override;
    void OnDestroy() override { Teardown(); }

    void Init(const std::string& skillID, Node& playerTransform, bool announced);
    // Starts the skill if the id is its own.
    void Cast(const std::string& skillID);
    const std::string& skillID() const { return id; }

    // Rolled anew at every call.
    SkillHit GetTotalDamage() const;
    // What a hit at 100 % is worth, and the skill's percentage.
    double SkillDamage() const;
    double GetSkillStats() const;
    int GetNumberOfChild() const;

protected:
    virtual void Spawn() = 0;
    virtual void CastComplete();
    virtual void Teardown();

    // Effects outlive an unequipped skill and still strike through it, so their callbacks keep it callable.
    std::function<void()> Lasting(std::function<void()> action);
    std::function<void()> Completion();

    // What hangs on the ground scrolls away with it; what hangs beside the skill stays with the hero.
    static Node& ground();
    Node& container() const { return *node().parent(); }

    std::string id;
    const Skill* skill = nullptr;
    Ref<Node> player;

private:
    void StartSkill();
    void OnUpdateItemOnStar(const std::string& starID, const std::string& equippedID, bool toEquip);
    void OnActivateGradeEffect(MagicItemGradeEffectType effectType, const MITransferableData& data, bool toActive);
    void UpdateAstrologyBonusAttack();
    void UpdateMagicItemBonusAttack();

    SoundName m_audioCast;

    float m_astrologyBonusAtk = 0;
    float m_magicItemBonusAtk = 0;
    bool castCompleted = false;
};
