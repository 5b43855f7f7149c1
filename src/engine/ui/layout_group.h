#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/alignment.h"

// Groups are arranged at the end of a frame, and only those in which something changed.
class UiLayout {
public:
    // Arranges them now, for code that is about to read places or sizes.
    static void Flush();
};

// Places the active children of its node. Where the node has no width or height it takes its content's.
class LayoutGroup : public Component {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;
    void OnEnable() override { Invalidate(); }
    void OnResized() override { Invalidate(); }
    void OnChildrenChanged() override { Invalidate(); }

    void Invalidate();
    void Rebuild();

    void SetGap(Vec2 gap);
    Vec2 gap() const { return m_gap; }
    void SetPadding(const Padding& padding);
    void SetAlignment(Alignment align);
    void SetFit(Fit fit);

protected:
    explicit LayoutGroup(Vec2 align) : m_align{align} {}

    virtual void Arrange(const std::vector<Node*>& items) = 0;

    // Fits the node round the content and returns the room inside the padding.
    Rect Enclose(Vec2 contentSize);
    static void Place(Node& item, const Rect& rect);

    Vec2 m_gap{0, 0};
    Padding m_padding;
    Alignment m_align;
    Fit m_fit = Fit::Auto;

private:
    friend class UiLayout;

    bool m_queued = false;
};

// Children side by side, each at its own size. One that is anchored to stretch along the line shares the room that
// is left; one that stretches across it fills its breadth.
class LineLayout : public LayoutGroup {
protected:
    LineLayout(int axis, Vec2 align) : LayoutGroup(align), m_axis(axis) {}

private:
    void Arrange(const std::vector<Node*>& items) override;

    int m_axis;
};

class Row : public LineLayout {
public:
    Row() : LineLayout(0, {0.5f, 0.5f}) {}
};

class Column : public LineLayout {
public:
    Column() : LineLayout(1, {0.5f, 1}) {}
};

// Children in equal cells, row by row from the top left.
class Grid : public LayoutGroup {
public:
    Grid() : LayoutGroup({0.5f, 1}) {}

    void Bind(Binder& bind) override;
    void SetColumns(int columns);
    // Every child is laid out in a cell of this size; {0, 0} lets the largest child decide.
    void SetCellSize(Vec2 cell);

private:
    void Arrange(const std::vector<Node*>& items) override;

    Vec2 m_cell{0, 0};         // Unset, the largest child decides and each keeps its size.
    int m_columns = 0;         // Unset, as many as fit.
    bool m_alignRows = false;  // A short last row follows the alignment instead of starting at the left.
};

// Lets a child of a group keep its own place.
class LayoutItem : public Component {
public:
    void Bind(Binder& bind) override { BIND(m_ignoreLayout); }

    bool ignoreLayout() const { return m_ignoreLayout; }
    void SetIgnoreLayout(bool ignore);

private:
    bool m_ignoreLayout = false;
};
