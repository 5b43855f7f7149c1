#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/asset_name.h"
#include "engine/scene/component.h"

class Character;
class Image;
class Label;
class ParticleSystem;
class Skeleton;
struct CharacterBonusEffect;
struct UnitSkill;

// A hero celebrates over the whole screen while the news springs in piece by piece. It cannot be closed before the
// last piece is there. The hero screen shows each variant, then calls its Init. The result and the two unlock panels
// keep their figure, texts, pieces, reveal and close here in one copy, so that the three cannot come to differ in the
// reveal's pace or in when they let themselves be closed.
class MilestonePanel : public Component {
public:
    void Bind(Binder& bind) override;
    void OnDisable() override;

protected:
    void Open();
    void DressFigure(const Character& character);
    // The pieces hide, the reveal starts over and the figure leaps.
    void Reveal(const Character& character);
    // What lights up as the reveal starts over.
    virtual void OnReveal() = 0;
    // What happens before the first piece.
    virtual Routine IPrelude() = 0;
    virtual void Close();

    Ref<Label> m_nameText;
    Ref<Label> m_ownedEffectText;
    bool m_canClose = false;

private:
    Routine IScaleObjects();
    void CloseOnClick();
    void OnAndroidBack() { CloseOnClick(); }

    Ref<Skeleton> m_skeleton;
    std::vector<Ref<Node>> m_animatedObjects;
    // No `m_promoteLevel`, `m_bonusEffect`, `m_unitSkill`, `m_level` or the hero beside it: each Init writes what they
    // give at once, and nothing reads them after.
    RoutineHandle m_scaleCoroutine;
};

class PanelPromoteComplete : public MilestonePanel {
public:
    void Bind(Binder& bind) override;
    void Init(const Character& character);

private:
    void OnReveal() override;
    Routine IPrelude() override;

    Ref<Node> m_skeletonRT;
    Ref<Label> m_promoteLevelText;
    Ref<ParticleSystem> m_effectPromote;
};

// A level has unlocked something. Both unlock panels keep their icon, flash and sound here, in one copy.
class UnlockPanel : public MilestonePanel {
public:
    void Bind(Binder& bind) override;

protected:
    // The level is read before the figure is dressed, the text written after the title.
    void Announce(const Character& character, const std::function<std::string()>& describe);

    Ref<Image> m_statsIcon;

private:
    Routine IPrelude() override;
    void OnReveal() override;
    void Close() override;

    Ref<Node> m_flash;
    SoundName m_audioUnlock;
};

class PanelActiveBonusEffect : public UnlockPanel {
public:
    void Init(const Character& character, const CharacterBonusEffect& bonusEffect);
};

class PanelActiveSkillEffect : public UnlockPanel {
public:
    void Init(const Character& character, const UnitSkill& unitSkill);
};
