#pragma once

#include <optional>
#include <vector>

#include "engine/scene/component.h"
#include "equipment/equippable_item.h"

class Grid;
class Label;
class ScrollView;

// Reveals the items of one kind that gained levels, then the kind's owned effect before and after. There is one for
// each kind; the one whose catalogue holds the first item answers. The six (`EnhancedEffect`, `ArmorEnhancedEffect` and
// the rest) are this one body told apart by their `Variant`, so their fields and steps are kept here.
class EnhanceResultPopup : public Component {
public:
    struct Pace {
        float afterCells;
        float betweenLines;
    };
    struct Variant {
        std::vector<const EquippableItem*> (*catalogue)();
        // Without one, every stat that rose gets a line.
        std::optional<PlayerStats> stat;
        Pace pace;
        bool scrolls;
        // The old and the new level as two plain numbers, in place of the one line with an arrow.
        bool levelPair = false;
    };

    void Bind(Binder& bind) override;
    void OnCreate() override;

    void Hide();
    void OnAndroidBack() { Hide(); }

protected:
    explicit EnhanceResultPopup(Variant variant) : m_variant(variant) {}

private:
    void OnShow(const std::vector<EnhanceResult>& results);
    void CalculateChange(const std::vector<EnhanceResult>& results);
    Routine IShow(std::vector<EnhanceResult> results);
    void AddCell(const EnhanceResult& result);
    void ScrollOneRow();
    void Clear();

    const Variant m_variant;

    Ref<Node> m_bg;
    Ref<Node> m_cells;
    Ref<ScrollView> m_scroll;
    // Its children are the cells of the showing, so no list of them (`m_items`) is kept beside it. Every kind's popup
    // is one layout, so the skill and talisman popups, which have no such grid of their own, lay their cells in it
    // too, where it never scrolls.
    Ref<Grid> m_itemContainer;
    Ref<Node> m_buttonClose;
    Template m_itemSample;
    Ref<Label> m_lastValueText;
    Ref<Label> m_currentValueText;
    Ref<Node> m_arrow;
    Template m_effect;
    Template m_smallEffect;
    SoundName m_audioItem;
    // Holds the before and after lines, which show and hide with it: they need no switch of their own
    // (`m_changeObject`).
    Ref<Node> m_window;
};
