/*
 * Sizes and places the children of a group, and fits the group's own node round them. Changes go
 * through Invalidate, which puts a group in a shared queue once; Flush, run by the Layout frame
 * hook or called early, empties that queue in passes and hands each group the children that take
 * room. An Arrange first totals its content, gets the room inside the padding from Enclose, and
 * then calls Place for each child. Resizing a node may invalidate more groups, which wait for the
 * next pass.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/scene.h"

REGISTER_COMPONENT(Row);
REGISTER_COMPONENT(Column);
REGISTER_COMPONENT(Grid);
REGISTER_COMPONENT(LayoutItem);
REGISTER_TAG("row", Row);
REGISTER_TAG("column", Column);
REGISTER_TAG("grid", Grid);

namespace {

// Bounds the work when groups keep resizing one another, which would otherwise hold up the frame
// for good.
constexpr int MAX_PASSES = 32;
constexpr float TOLERANCE = 0.01f;

std::vector<Ref<LayoutGroup>> s_queue;
bool s_flushing = false;

const FrameHook hook{FramePhase::Layout, UiLayout::Flush};
const OnRestart reset{[] {
    s_queue.clear();
    s_flushing = false;
}};

bool TakesRoom(const Node& child) {
    const LayoutItem* item = child.Get<LayoutItem>();
    return child.active() && !child.doomed() && !(item && item->ignoreLayout());
}

}  // namespace

// Sizes travel both ways, from a fitted child up and from a stretched one down, so arranging one group may queue
// others, or itself, for another pass.
void UiLayout::Flush() {
    static std::vector<Ref<LayoutGroup>> pass;
    static std::vector<Node*> items;
    // With an empty queue the exchange is not reached, so the flag is not left set. A call from
    // within a pass returns here, as the static lists below are in use.
    if (s_queue.empty() || std::exchange(s_flushing, true)) return;

    for (int count = 0; !s_queue.empty() && count < MAX_PASSES; ++count) {
        pass.swap(s_queue);
        // Last queued goes first: where a parent was queued before its children, they are sized
        // before it measures them.
        for (auto entry = pass.rbegin(); entry != pass.rend(); ++entry) {
            LayoutGroup* group = *entry;
            if (!group) continue;
            // Cleared before arranging, so that a change made meanwhile can queue the group again.
            // A disabled group is dropped, and OnEnable queues it anew.
            group->m_queued = false;
            if (!group->activeAndEnabled()) continue;

            items.clear();
            for (const auto& child : group->node().children()) {
                if (TakesRoom(*child)) items.push_back(child.get());
            }
            group->Arrange(items);
        }
        pass.clear();
    }
    for (LayoutGroup* group : s_queue) {
        if (!group) continue;
        // Left set, this would keep Invalidate from ever queueing the group again.
        group->m_queued = false;
        Log::Warning("UiLayout - {} does not come to rest", group->node().path());
    }
    s_queue.clear();
    s_flushing = false;
}

void LayoutGroup::Bind(Binder& bind) {
    BIND(m_gap, m_padding, m_align, m_fit);
}

void LayoutGroup::OnCreate() {
    m_fit = Resolved(m_fit, node());
}

void LayoutGroup::Invalidate() {
    if (activeAndEnabled() && !std::exchange(m_queued, true)) s_queue.emplace_back(this);
}

void LayoutGroup::Rebuild() {
    Invalidate();
    UiLayout::Flush();
}

void LayoutGroup::SetGap(Vec2 gap) {
    m_gap = gap;
    Invalidate();
}

void LayoutGroup::SetPadding(const Padding& padding) {
    m_padding = padding;
    Invalidate();
}

void LayoutGroup::SetAlignment(Alignment align) {
    m_align = align;
    Invalidate();
}

void LayoutGroup::SetFit(Fit fit) {
    if (std::exchange(m_fit, fit) != fit) Invalidate();
}

Rect LayoutGroup::Enclose(Vec2 contentSize) {
    // The fit comes before the rectangle is read. Content of 100 by 40 with 20 of padding in total
    // each way makes a fitted node 120 by 60.
    ApplyFit(m_fit, node(), contentSize + m_padding.total());
    return m_padding.Inside(node().rect());
}

void LayoutGroup::Place(Node& item, const Rect& rect) {
    Vec2 growth = rect.size() - item.size();
    for (int axis = 0; axis < 2; ++axis) {
        // Rounding must not count as a resize, or groups could go on queueing each other.
        if (std::abs(growth[axis]) < TOLERANCE) growth[axis] = 0;
    }
    item.SetSizeDelta(item.sizeDelta() + growth);
    // A node's position is that of its pivot: 100 wide from x 20 with pivot 0.5, it stands at 70.
    item.SetLocalPosition(rect.min + rect.size() * item.pivot());
}

void LineLayout::Arrange(const std::vector<Node*>& items) {
    const int along = m_axis, across = 1 - m_axis;

    Vec2 content{0, 0};
    int growing = 0;
    for (const Node* item : items) {
        // A stretched child adds its gap but no size, as its size comes out of what is left.
        if (item != items.front()) content[along] += m_gap[along];
        if (IsStretched(*item, along)) {
            ++growing;
        } else {
            content[along] += item->size()[along];
        }
        if (!IsStretched(*item, across)) content[across] = std::max(content[across], item->size()[across]);
    }

    const Rect room = Enclose(content);
    const float spare = room.size()[along] - content[along];
    // Children of 80 and 60 with a stretched one between and gaps of 10 make 160; in a room of 300
    // the stretched one gets 140. If the content overflows, it gets 0.
    const float share = growing > 0 ? std::max(spare, 0.f) / static_cast<float>(growing) : 0;
    // Y runs upwards but a column is filled from the top, so top alignment, y 1, means no lead.
    const float lead = along == 0 ? m_align.point.x : 1 - m_align.point.y;

    float used = growing > 0 ? 0 : spare * lead;
    for (Node* item : items) {
        Vec2 size = item->size();
        if (IsStretched(*item, along)) size[along] = share;
        if (IsStretched(*item, across)) size[across] = room.size()[across];

        Vec2 corner = room.min + (room.size() - size) * m_align.point;
        // The corner is the lower one: with the top at 200, 50 used and a height of 30, it lies at
        // 120.
        corner[along] = along == 0 ? room.min.x + used : room.max.y - used - size.y;
        Place(*item, {corner, corner + size});
        used += size[along] + m_gap[along];
    }
}

void Grid::Bind(Binder& bind) {
    LayoutGroup::Bind(bind);
    BIND(m_cell, m_columns, m_alignRows);
}

void Grid::SetColumns(int columns) {
    m_columns = columns;
    Invalidate();
}

void Grid::SetCellSize(Vec2 cell) {
    m_cell = cell;
    Invalidate();
}

void Grid::Arrange(const std::vector<Node*>& items) {
    const int count = static_cast<int>(items.size());
    const bool sizesItems = m_cell != Vec2{0, 0};
    Vec2 cell = m_cell;
    for (const Node* item : items) {
        if (!sizesItems) {
            cell = glm::max(cell, item->size());
        } else if (LayoutGroup* inner = item->Get<LayoutGroup>()) {
            // An inner group that fitted itself to its content would undo the cell size given to
            // it below.
            inner->SetFit(Fit::None);
        }
    }

    // At least 1, as the width is divided by it.
    const Vec2 pitch = glm::max(cell + m_gap, Vec2{1});
    int columns = m_columns;
    if (columns <= 0) {
        // The last column needs no gap after it, so one is added: 320 holds three cells of 100
        // with gaps of 10, since 330 / 110 is 3. The tolerance keeps an exact fit from being
        // rounded down.
        const float width = node().size().x - m_padding.total().x + m_gap.x + TOLERANCE;
        columns = std::max(1, Fits(m_fit, 0) ? count : static_cast<int>(width / pitch.x));
    }
    // Rounds up: 7 items in 3 columns take 3 rows.
    const int rows = (count + columns - 1) / columns;
    const Vec2 content = glm::max(Vec2(columns, rows) * pitch - m_gap, Vec2{0});

    const Rect room = Enclose(content);
    const Vec2 topLeft = room.min + (room.size() - content) * m_align.point + Vec2{0, content.y};
    for (int i = 0; i < count; ++i) {
        const int row = i / columns;
        // With 7 items in 3 columns the last row has 2 vacant cells, and centring shifts it by one
        // column. Full rows come out at 0 or below and stay put.
        const int vacant = m_alignRows ? std::max(0, (row + 1) * columns - count) : 0;
        const Vec2 steps(static_cast<float>(i % columns) + static_cast<float>(vacant) * m_align.point.x, -row);
        const Vec2 middle = topLeft + steps * pitch + cell * Vec2{0.5f, -0.5f};
        Place(*items[i], Rect::Around(middle, sizesItems ? cell : items[i]->size()));
    }
}

void LayoutItem::SetIgnoreLayout(bool ignore) {
    if (std::exchange(m_ignoreLayout, ignore) == ignore || !node().parent()) return;
    if (LayoutGroup* group = node().parent()->Get<LayoutGroup>()) group->Invalidate();
}
