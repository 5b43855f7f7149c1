/*
 * Draws one looting area from LootModel's state, redrawing when LootController events arrive and
 * refilling the ring on each update. OnStart subscribes the handlers and records the badge's
 * resting place, which later redraws rely on.
 */
#pragma once

#include "castle/looting/loot_config.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class Image;
class Label;
class Skeleton;

// One area on the looting map: its figure at work or at rest, its badge, its store and the ring of the running cycle.
class LootAreaItemUI : public Component {
public:
    void Bind(Binder& bind) override;
    void OnStart() override;
    void OnUpdate() override;

    void AreaOnClick();
    void ClaimOnClick();

private:
    // Null when the table lacks m_area; OnStart then destroys the card, so the other methods
    // dereference it unchecked.
    const LootAreaConfig* config() const;
    bool unlocked() const;
    void UpdateUI();
    void UpdateLevel();
    void Bob(bool on);

    void OnLevelUpLooting(int level);
    void OnLevelUpArea(LootAreaName area);
    void OnUpdateStorage(LootAreaName area);
    void OnRedraw(LootAreaName area);
    void OnSelectArea(Node* card);

    LootAreaName m_area = LootAreaName::Area1;
    Ref<Skeleton> m_figure;
    Ref<Node> m_lock;
    Ref<Label> m_unlockText;
    Ref<Image> m_badge;
    // Indexed by state, so four entries are needed: 0 at level 0, 1 without hero or stock, 2 while
    // working or with stock left by a removed hero, 3 when full.
    std::vector<SpriteName> m_badgeSprites;
    Ref<Image> m_progress;
    Ref<Node> m_storageRow;
    Ref<Image> m_offeringIcon;
    Ref<Label> m_storageText;
    Ref<Node> m_light;
    Ref<Image> m_levelFrame;
    std::vector<SpriteName> m_levelFrameSprites;
    Ref<Label> m_levelText;
    Ref<Node> m_selected;
    Ref<Node> m_firstNotice;
    Ref<Node> m_newNotice;
    Ref<Label> m_nameText;

    // Bob puts the badge back here before each new bob, so interrupted ones cannot make it drift.
    Vec2 m_badgePlace;
    Tween m_bob;
    Tween m_punch;
};
