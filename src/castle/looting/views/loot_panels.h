/*
 * Declares the looting screen's popups for the chosen area, its hero and the production boost,
 * along with the hero row and the map zoom. The Ref, Template and sprite fields are the handles
 * through which a panel's methods reach its scene nodes, so Bind has to fill them before anything
 * draws. Each popup takes its setup and teardown through OnEnable and OnDisable, and keeps its own
 * closing flag, so closing one leaves the others' state alone.
 */
#pragma once

#include <string>
#include <vector>

#include "castle/looting/loot_config.h"
#include "engine/scene/binder.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "ui/widgets/button_auto.h"

class Button;
class Character;
class Image;
class Label;
class Skeleton;
class Slider;

// The way the looting panels open and close: a pop of the window, the back key while shown.
struct LootPanel {
    // Both calls are static and the struct has no fields, so whether a close is already running
    // has to be remembered by the calling panel.
    static void Open(Node& panel, Node& window);
    static void Close(Node& panel, Node& window);
};

// The chosen area: its level, rates, hero and the upgrade, which repeats while the button is held.
class LootPopupAreaInfo : public ButtonAuto {
public:
    void Bind(Binder& bind) override;
    void OnEnable() override;
    void OnDisable() override;

    // The base class reaches this panel through these three overrides. They are const, so asking
    // cannot change the panel's own fields.
    bool HasEnoughMoney() const override;
    bool IsReadyToUpgrade() const override;
    std::string GetNotification() const override;

    void ButtonUpgradeOnClick();
    void ChooseCharacterOnClick();
    void CloseOnClick();
    // The back key takes the same path as the close button, so whatever CloseOnClick checks or
    // stops holds for both.
    void OnAndroidBack() { CloseOnClick(); }

private:
    // Returns a reference and so cannot report a missing area: call it only while one is chosen.
    const LootAreaConfig& area() const;
    void UpdateUI();
    void UpdateTitle();
    void OnLevelUpArea(LootAreaName name);
    void OnUpdateCharacterArea();
    void StopAvatar();
    void UpdateSeat();
    void UpdateAmounts();
    void UpdateUpgrade(bool whole);
    void OnUpdateResource(ResourceType type, double added);

    Ref<Node> m_window;
    Ref<Label> m_title;
    Ref<Label> m_heroLevelText;
    Ref<Image> m_typeIcon;
    Ref<Label> m_typeName;
    Ref<Label> m_cycleText;
    Ref<Image> m_amountIcon, m_capIcon;
    Ref<Label> m_amountText, m_capText;
    Ref<Node> m_lock;
    Ref<Image> m_avatar;
    SpriteName m_emptyAvatar;
    Ref<Node> m_avatarAnimation;
    Ref<Node> m_heroType;
    Ref<Image> m_heroTypeIcon;
    Ref<Image> m_arrow;
    // No length is fixed here, and an index past the end would read outside the list.
    std::vector<SpriteName> m_arrowSprites;
    std::vector<Color> m_textColors;
    std::vector<Color> m_priceColors;
    Ref<Button> m_buttonUpgrade;
    Ref<Node> m_upgradeNotice;
    Ref<Node> m_heroNotice;
    Ref<Image> m_priceIcon;
    Ref<Label> m_priceText;
    Ref<Node> m_maxText;
    Tween m_wobble;
    Tween m_avatarBob;
    // The initialiser runs at construction only, so a panel enabled again keeps the value its last
    // showing left.
    bool m_closing = false;
};

// One hero in the looting hero list.
class LootCharacterItemUI : public Component {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;
    void Init(const Character& hero);
    void SelectOnClick();

private:
    void Draw();

    // Borrowed, not owned: the hero must outlive the row's use of it. Null until a hero is set.
    const Character* m_hero = nullptr;
    Ref<Image> m_rarityIcon, m_frame, m_avatar, m_typeIcon;
    Ref<Label> m_nameText, m_levelText, m_promoteText, m_typeText;
    Ref<Node> m_lock, m_working, m_selected;
    std::vector<Color> m_typeColors;
    std::string m_selectedId;
};

// Chooses the hero who works the chosen area.
class LootPopupSelectCharacter : public Component {
public:
    void Bind(Binder& bind) override;
    void OnEnable() override;
    void OnDisable() override;

    void LootOnClick();
    void CloseOnClick();
    void OnAndroidBack() { CloseOnClick(); }

private:
    void OnSelectCharacter(const std::string& heroId);
    void ShowFigure(const std::string& heroId);

    Ref<Node> m_window;
    Ref<Label> m_areaName;
    Ref<Image> m_areaPicture;
    Ref<Image> m_typeIcon;
    Ref<Label> m_typeName;
    Ref<Label> m_idleLevelText;
    Ref<Node> m_container;
    Template m_characterSample;
    Ref<Skeleton> m_figure;
    Ref<Button> m_buttonLoot;
    Ref<Label> m_buttonLootText;
    Ref<Label> m_warning;
    SoundName m_audioLoot;
    // An id rather than a pointer to a row, so it stays valid when the rows are destroyed.
    std::string m_selected;
    bool m_canLoot = false;
    bool m_closing = false;
};

// Doubles the looting pace for an hour a video.
class LootPopupProductionBoost : public Component {
public:
    void Bind(Binder& bind) override;
    void OnEnable() override;
    void OnDisable() override;

    void VideoOnClick();
    void CloseOnClick();
    void OnAndroidBack() { CloseOnClick(); }

private:
    void UpdateUI();

    Ref<Node> m_window;
    Ref<Image> m_bar;
    Ref<Label> m_timeText;
    Ref<Button> m_buttonVideo;
    SoundName m_audioAddTime;
    bool m_closing = false;
};

// Zooms the looting map onto the chosen area, and back out on a tap of the map.
class UIPanZoom : public Component {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;
    void OnDisable() override;

    void ZoomInAreaOnClick(Node* area);
    // Takes no area, so the way back depends on what the component kept from before the zoom.
    void ZoomOutArea();

private:
    Ref<Node> m_rectBG;
    Vec2 m_positionBeforeZoom;
    bool m_isZoomStatus = false;
    bool m_isMoving = false;
    // Held by value, it lasts past OnDisable until the component is destroyed, unless it is reset
    // sooner.
    Subscription m_selectArea;
};
