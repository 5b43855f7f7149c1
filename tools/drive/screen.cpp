/*
 * Turns the drawn scene into widgets that a script can name, look at and press. Each search or
 * listing takes a fresh list of drawn items and describes the wanted ones by text, canvas
 * rectangle and a point where a press gets through. That point comes from hit tests at several
 * places, judged against the drawing order in the same list. Targets match either label texts or
 * paths, which are compared from the node upwards, and a search puts its best match first.
 */
#include "drive/screen.h"

#include <fmt/format.h>

#include <algorithm>
#include <tuple>

#include "engine/render/canvas.h"
#include "engine/render/draw_order.h"
#include "engine/ui/input.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/pointer_target.h"

namespace {

using Items = std::vector<DrawItem>;

// The alpha from which a label or a drawn item counts as seen.
constexpr float FAINTEST = 0.05f;
constexpr float LARGEST_OVERLAY = SCREEN_WIDTH * SCREEN_HEIGHT / 4;

// Tried in turn, as shares of a widget's rectangle, for a place that is not covered.
const Vec2 PROBES[] = {{0.5f, 0.5f}, {0.5f, 0.25f}, {0.5f, 0.75f}, {0.2f, 0.5f}, {0.8f, 0.5f}, {0.5f, 0.02f}};

// A copy, because every hit test collects anew.
Items Collect() {
    UiLayout::Flush();
    const std::span<const DrawItem> items = DrawOrder::Collect();
    return {items.begin(), items.end()};
}

// A small button laid over its siblings speaks for them; anything else in front hides them.
bool Covers(const Node& front, const Items& items, size_t index) {
    const Node& node = *items[index].node;
    if (front.IsInside(node)) return false;
    const Vec2 size = front.size();
    // The limit is a quarter of the screen's area, so a sheet over the whole screen still hides
    // its siblings, pointer events or not.
    if (node.IsInside(*front.parent()) && front.Get<PointerEvents>() && size.x * size.y < LARGEST_OVERLAY) return false;
    // The list runs back to front, so only what is drawn from the node's own place onwards can
    // hide it.
    return std::any_of(items.begin() + index, items.end(), [&](const DrawItem& item) { return item.node == &front; });
}

// A null node takes no taps, so a widget whose press reaches nothing can be asked as well.
bool TakesTaps(const Node* node) {
    return node && std::ranges::any_of(node->GetAll<PointerTarget>(), [](const PointerTarget* target) {
               return target->activeAndEnabled() && target->tappable();
           });
}

// An invisible widget returns early, without a point; whoever finds a point may therefore rely on
// the widget being visible.
Widget Describe(const Items& items, size_t index) {
    const DrawItem& item = items[index];
    Label* label = item.node->Get<Label>();
    Widget widget;
    widget.node = item.node;
    if (label && label->activeAndEnabled() && label->alpha() >= FAINTEST) widget.text = label->plainText();

    // A node without a size still has a place.
    const Rect local = widget.text.empty() ? item.node->rect() : label->block().bounds();
    // The union gives a rectangle of no size a small extent, which would otherwise come out empty
    // and count as invisible.
    widget.rect = item.toCanvas.Apply(local.Union(Rect::Around(local.center(), {2, 2})));
    widget.rect = widget.rect.Intersection(Rect::Around({0, 0}, CanvasSize));
    if (item.clip) widget.rect = widget.rect.Intersection(*item.clip);
    widget.visible = !widget.rect.empty() && item.alpha >= FAINTEST && !item.node->doomed();
    if (!widget.visible) return widget;

    // Best of all is a place where the widget itself gets the press.
    for (const Vec2 probe : PROBES) {
        const Vec2 point = widget.rect.min + widget.rect.size() * probe;
        Node* hit = Input::HitTest(point);
        // The first uncovered place is kept as a fallback; after that, only a place where the node
        // itself is hit may replace it.
        if ((hit && Covers(*hit, items, index)) || (widget.point && hit != item.node)) continue;
        widget.point = point;
        widget.receiver = hit;
        // Further probes pay off only for a node that takes taps but has not been hit itself.
        if (hit == item.node || !TakesTaps(item.node)) break;
    }
    return widget;
}

// How many living siblings of the same name come before the node, and how many there are in all.
std::pair<int, int> RankOf(const Node& node) {
    int rank = 0, count = 0;
    for (const auto& sibling : node.parent()->children()) {
        if (sibling.get() == &node) rank = count;
        count += sibling->name() == node.name() && sibling->active() && !sibling->doomed();
    }
    return {rank, count};
}

// A bare `cell` fits a sibling of any rank, `cell[2]` only the one with two living namesakes
// before it. For a node `cell`, the step `cell-big` leaves `-big` and fails.
bool IsStep(const Node& node, std::string_view step) {
    if (!step.starts_with(node.name())) return false;
    step.remove_prefix(node.name().size());
    return step.empty() || (step.starts_with('[') && step == fmt::format("[{}]", RankOf(node).first));
}

// The last step must be the node itself; the others are used up while climbing, and the root never
// takes part. For a node at `shop/panel/close`, the target `shop/close` fits only with `maySkip`.
bool EndsWith(const Node* node, std::span<const std::string_view> steps, bool maySkip) {
    if (steps.empty() || !node->parent() || !IsStep(*node, steps.back())) return false;
    steps = steps.first(steps.size() - 1);
    for (node = node->parent(); !steps.empty() && node->parent(); node = node->parent()) {
        if (IsStep(*node, steps.back())) {
            steps = steps.first(steps.size() - 1);
        } else if (!maySkip) {
            break;
        }
    }
    return steps.empty();
}

bool Reads(const Node& node, std::string_view text, bool inPart) {
    Label* label = node.Get<Label>();
    if (!label || !label->activeAndEnabled() || label->alpha() < FAINTEST) return false;
    const std::string shown = ReplaceAll(label->plainText(), "\n", " ");
    return inPart ? shown.find(text) != std::string::npos : Trim(shown) == text;
}

}  // namespace

bool Widget::tappable() const {
    return TakesTaps(receiver);
}

std::vector<Widget> Screen::Widgets() {
    const Items items = Collect();
    std::vector<Widget> widgets;
    for (size_t i = 0; i < items.size(); ++i) {
        const bool catches = items[i].node->Get<PointerTarget>();
        if (!catches && !items[i].node->Get<Label>()) continue;
        Widget widget = Describe(items, i);
        if (widget.visible && (catches || !widget.text.empty())) widgets.push_back(std::move(widget));
    }
    return widgets;
}

std::vector<Widget> Screen::Find(std::string_view target) {
    // The size check keeps a lone quote mark from counting as both ends.
    const bool quoted = target.size() >= 2 && target.starts_with('"') && target.ends_with('"');
    const std::vector<std::string_view> steps = SplitWords(target, "/");
    const auto matches = [&](const Node& node, bool loosely) {
        return quoted ? Reads(node, target.substr(1, target.size() - 2), loosely) : EndsWith(&node, steps, loosely);
    };

    const Items items = Collect();
    std::vector<Widget> found;
    for (size_t i = 0; i < items.size(); ++i) {
        if (matches(*items[i].node, true)) found.push_back(Describe(items, i));
    }
    // Earlier entries weigh more: a reachable loose match beats a covered exact one. Among equals
    // the first, furthest back, wins.
    const auto best = std::ranges::max_element(found, {}, [&](const Widget& widget) {
        return std::tuple(widget.point.has_value(), widget.visible, matches(*widget.node, false), widget.tappable());
    });
    // Moves the best to the front and keeps the order of the rest: a, b, c, d with c best becomes
    // c, a, b, d.
    if (best != found.end()) std::rotate(found.begin(), best, best + 1);
    return found;
}

// Climbs recursively and leaves out the root, so the node must have a parent. The rank is written
// only among namesakes, in the form that `Find` reads.
std::string Screen::PathOf(const Node& node) {
    const auto [rank, count] = RankOf(node);
    const std::string step = count > 1 ? fmt::format("{}[{}]", node.name(), rank) : node.name();
    return node.parent()->parent() ? PathOf(*node.parent()) + "/" + step : step;
}

std::optional<Vec2> Screen::NoBackKeyClose() {
    // The observatory's focused view steps out by its zoom-out button before the observatory closes.
    for (const std::string_view target :
         {"receive-item/close", "receive-resource/close", "receive-magic-items/bg", "pass-season-reward/panel",
          "awakening", "trait-auto-warning/cancel", "trait-sets/close", "trait-chances/close",
          "mastery-reset-question/cancel", "panel-confirm-quit/cancel", "panel-language/close", "cheat/close",
          "settings-cheat/close", "zoom-out", "astrology/panel/close"}) {
        // The first match is enough to ask for a point: if it has none, no other match has one.
        const std::vector<Widget> found = Find(target);
        if (!found.empty() && found.front().point && found.front().tappable()) return found.front().point;
    }
    return std::nullopt;
}
