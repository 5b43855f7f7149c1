#pragma once

#include <string>
#include <vector>

#include "engine/tween/tween.h"

class Character;
class Image;
class Label;
struct CharacterBonusEffect;
struct UnitSkill;

// The base of the displays of a hero's bonuses. They only show state, grey until the hero has reached it.
class CharacterOwnedEffectUI : public Component {
public:
    void OnEnable() override;

protected:
    // Some display's bubble was opened or closed.
    virtual void OnDisplayOwnedEffect(CharacterOwnedEffectUI* /*display*/, bool /*active*/) {}
};

// A framed icon whose bubble opens at a tap. One bubble is open at a time. Whether it is unlocked, and which
// promotion it shows, are worked out at each refresh rather than kept; the grey is the images' own. The owned-effect
// and promotion displays keep their frame, icon, bubble, tap and hero here, in one copy, so that the two kinds cannot
// come to tap or close their bubbles differently.
class OwnedEffectTile : public CharacterOwnedEffectUI {
public:
    void Bind(Binder& bind) override;

protected:
    // Only called once there is a hero.
    virtual void UpdateUI() = 0;
    void RefreshOn(Event<std::string>& heroEvent);
    void SetUnlocked(bool unlocked);
    void ShowInfor(bool show);

    Ref<Image> m_frame;
    Ref<Image> m_statsIcon;
    Ref<Node> m_inforBox;
    const Character* m_character = nullptr;

private:
    void OnClick();
    void OnDisplayOwnedEffect(CharacterOwnedEffectUI* display, bool active) override;

    bool m_showingInfor = false;
    Tween m_scaleTweener;
};

class CharacterOwnedEffectDisplay : public OwnedEffectTile {
public:
    void Bind(Binder& bind) override;
    void OnEnable() override;
    void Init(const Character& character, int ownedEffectIndex);

private:
    void InitUI();
    void UpdateUI() override;

    Ref<Node> m_unlockConditionObject;
    Ref<Label> m_statsValueText;
    Ref<Label> m_levelUnlockText;
    Ref<Label> m_levelUnlockTextFront;
    const CharacterBonusEffect* m_ownedEffect = nullptr;
};

// The promotion that the hero holds (the first display) or the one that comes next; hidden when there is none.
class CharacterPromotionOwnedEffectDisplay : public OwnedEffectTile {
public:
    void Bind(Binder& bind) override;
    void OnEnable() override;
    void Init(const Character& character, bool first);

private:
    void UpdateUI() override;

    Ref<Label> m_promoteLevelText;
    Ref<Label> m_descriptionText;
    Ref<Label> m_promoteLevelUnlockText;
    bool m_isFirst = false;
};

class CharacterSkillOwnedEffectDisplay : public CharacterOwnedEffectUI {
public:
    void Bind(Binder& bind) override;
    void OnEnable() override;
    void Init(const Character& character);

private:
    void InitUI();
    void UpdateUI();

    Ref<Image> m_statsIcon;
    Ref<Node> m_unlockConditionObject;
    Ref<Label> m_uniqueText;
    Ref<Label> m_levelUnlockText;
    Ref<Label> m_descriptionText;
    const Character* m_character = nullptr;
    const UnitSkill* m_unitSkill = nullptr;
    bool m_unlock = false;
};

// All the displays of one hero. The roster and the current-hero panel each hold one sheet rather than their own
// display lists, so that both fill their displays by one routine and cannot come to show a hero differently.
class OwnedEffectSheet : public Component {
public:
    void Bind(Binder& bind) override;
    void UpdateOwnedEffectDisplay(const Character& character);

private:
    std::vector<Ref<CharacterOwnedEffectDisplay>> m_ownedEffectDisplays;
    std::vector<Ref<CharacterPromotionOwnedEffectDisplay>> m_promotionOwnedEffectDisplays;
    Ref<CharacterSkillOwnedEffectDisplay> m_skillOwnedEffectDisplay;
};
