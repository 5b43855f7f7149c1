#pragma once

#include <string>
#include <vector>

#include "castle/astrology/astrology_config.h"
#include "engine/scene/binder.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class Grid;
class Image;
class Label;
class StarView;

// A cell of the star's list: a hero or an item that the star accepts.
// The tap, the selected and equipped marks and the fade are the same for both kinds of cell and are kept here
// once, with their marks and fade lists, rather than written out in each.
class StarEquipmentSelecter : public Component {
public:
    virtual void Init(const StarEligible& entry, const Star& star);
    virtual void Fade(float targetAlpha, float duration);
    void OnClick();

protected:
    virtual void OnSelect(const StarEligible& equipment, bool canEquip);
    virtual void OnEquipItemOnStar(const std::string& starID, const std::string& equipmentID, bool toEquip);
    void FadeAll(float targetAlpha, float duration);
    void UpdateEquippedMark();
    void SelectIfPlaced();

    StarEligible equipment;
    const Star* star = nullptr;
    int levelCondition = 0;
    bool canEquip = false;
    Ref<Node> m_selectedObject;
    Ref<Node> m_equippedObject;
    std::vector<Ref<Image>> m_fadeableImages;
    std::vector<Ref<Label>> m_fadeableTexts;
};

// The panel under a focused star: its bonus, its rules as chips, and what can be placed on it.
class StarEquipment : public Component {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;
    void OnLateUpdate() override { KeepRowsWhole(); }
    void Activate(bool toShow, StarView* starView);

private:
    void FitSheet(float listHeight);
    float ListOverhang() const;
    void KeepRowsWhole();
    void Show();
    void Hide();
    void Fade(bool toShow, float duration, std::function<void()> then = {});
    void ClearAllItems();
    void AddChip(const std::string& text);

    Ref<Node> m_panel;
    std::vector<Ref<Image>> m_fadeableImages;
    std::vector<Ref<Label>> m_fadeableTexts;
    Template m_conditionSample;
    Ref<Node> m_conditionContainer;
    Ref<Label> m_starStatsText;
    Template m_itemSample;
    Template m_characterSample;
    Ref<Node> m_itemContainer;
    Ref<Grid> m_grid;
    Ref<Node> m_lockText;
    Vec2 m_characterSampleSize{264, 264};
    Vec2 m_itemSampleSize{175, 175};
    // The list with the buttons under it: its foot rises so that the list is not cut through the middle of a row.
    Ref<Node> m_starBody;
    float m_bodyFoot = 0;
    float m_footRaised = 0;
    // The sheet takes what its list needs, between these heights, beside the room that is not the list.
    Vec2 m_sheetHeights{0, 0};
    float m_sheetRoom = 0;

    std::vector<Ref<StarEquipmentSelecter>> m_items;
    std::vector<Ref<Image>> m_tempFadeableImages;
    std::vector<Ref<Label>> m_tempFadeableTexts;
    std::vector<Ref<Node>> m_conditionDisplays;
    const AstrologyStatsConfig* m_statsConfig = nullptr;
    Ref<StarView> m_starView;
    Tween m_slide;
};
