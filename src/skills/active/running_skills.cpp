// Skills whose children leave the hero and travel through the enemies on their own.

#include "engine/base/lookup.h"
#include "engine/scene/scene.h"
#include "skills/effects/timed_effects.h"
#include "skills/player_skill.h"

// Lets all its boars loose at once. Its percentage counts twice.
class BoarBeast : public PlayerSkill {
public:
    void Bind(Binder& bind) override {
        PlayerSkill::Bind(bind);
        BIND(m_boar, m_offsetPos);
    }

private:
    void Spawn() override {
        for (int i = 0; i < GetNumberOfChild(); ++i) {
            SkillHit hit = GetTotalDamage();
            Node& boar = m_boar.Instantiate(Scene::root(), player->position() + ClampedAt(m_offsetPos, i));
            hit.damage = GetSkillStats() * hit.damage / 100;
            // Every boar reports the end of its run; only the last one's ends the cast.
            const auto onEnd = [this, last = i == GetNumberOfChild() - 1] {
                if (last) CastComplete();
            };
            boar.Get<BoarBeastSkillEffect>()->Init(hit.damage, hit.critical, Lasting(onEnd));
        }
    }

    Template m_boar;
    // The last one serves every further boar.
    std::vector<Vec2> m_offsetPos;
};

class Eddy : public PlayerSkill {
public:
    void Bind(Binder& bind) override {
        PlayerSkill::Bind(bind);
        BIND(m_eddy, m_delayEffect);
    }

private:
    void Spawn() override { StartRoutine(ISpawnEddy()); }

    // Its first step, the cast clip, is played by the cast's shared start just before it starts this routine, in the
    // same call, so the clip still comes before the first eddy.
    Routine ISpawnEddy() {
        for (int i = 0; i < GetNumberOfChild(); ++i) {
            const auto onEnd = [this, i] {
                if (i + 1 == GetNumberOfChild()) CastComplete();
            };
            const SkillHit hit = GetTotalDamage();
            Node& eddy = m_eddy.Instantiate(Scene::root(), player->position());
            eddy.Get<EddySkillEffect>()->Init(hit.damage, hit.critical, Lasting(onEnd));
            // Game seconds: under a video the battle stands still while real time runs on, and the eddies let
            // loose then would stand in one heap on the hero.
            co_await Seconds(m_delayEffect);
        }
    }

    Template m_eddy;
    float m_delayEffect = 0;
};

REGISTER_COMPONENT(BoarBeast);
REGISTER_COMPONENT(Eddy);
