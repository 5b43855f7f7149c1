#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class Image;
class Label;
class Skill;

// One slot of the cast bar. It owns the object of the skill equipped in it, casts it and runs its cooldown.
class SkillDisplayItem : public Component {
public:
    void Bind(Binder& bind) override;
    void OnStart() override { StartRoutine(Start()); }

    const Skill* skill() const { return m_skill; }
    bool readyToCast() const { return m_readyToCast; }
    bool unlocked() const { return m_unlocked; }
    // Seconds of battle time left.
    float currentTimeCd() const;

    void CastSkill();
    // The share is a fraction of what is left.
    void ReduceCDByPercent(float percent);
    void OnClick();

private:
    Routine Start();
    void Init();
    void UpdateUI();
    void CheckUnlocked();
    void UpdateAstrologyBonus();

    // The fill tween alone; each caller then gives it the battle speed and its end (`EndCooldownReady`), in its own
    // order.
    void RunCooldown(float fill, float seconds);
    void EndCooldownReady();
    void ShowCooldown(float fill);
    void SetReady(bool ready);

    void OnUnlockMoment() {
        if (!m_unlocked) CheckUnlocked();
    }
    void OnEquipSkill(const std::string& skillID, int slot, bool toEquip);
    void OnCastSkill(const std::string& skillID);
    void OnResetCastSkill();
    void OnBattleSpeedChanged(float speed);
    void OnCooldownSkill(float seconds);
    void OnUpdateItemOnStar(const std::string& starID, const std::string& equippedID, bool toEquip);
    void OnDiscoverStar(const std::string& /*starID*/) { UpdateAstrologyBonus(); }

    // What an empty slot shows.
    Ref<Image> m_image;
    Ref<Image> m_skillIcon;
    Ref<Image> m_mask;
    // The cooling ring, its seconds and the ready glow are the art direction's: "ready has a gold rim and glow,
    // cooling a dark sweep and seconds".
    Ref<Image> m_progress;
    Ref<Label> m_seconds;
    Ref<Node> m_ready;

    int m_slotIndex = 0;
    // The frame while locked and unlocked.
    std::vector<SpriteName> m_sprites;
    Ref<Node> m_noti;
    const Skill* m_skill = nullptr;
    bool m_unlocked = false;
    bool m_readyToCast = false;
    float m_timeCd = 0;
    float m_realTimeCooldown = 0;
    Tween m_cdTweener;
    // The fill tween's time scale: a tween gives none back, and a companion's attack adds to it.
    float m_cdSpeed = 1;
    Ref<Node> m_skillCaster;
    Ref<Node> m_player;
    // No `m_manager` nor `m_unlockConfig`: nothing calls back into the bar, and the slot's rule is looked up by its
    // index whenever it is checked.
    float m_astrologyBonusCooldown = 0;
};
