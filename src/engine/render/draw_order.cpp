/*
 * Flattens the node tree into the order in which it is drawn. Gather goes down the tree with the
 * inherited item passed by value, so that a node's changes reach its descendants but not its
 * siblings, and joins neighbours of equal key into runs. Collect sorts the runs instead of the
 * single nodes and copies their items out. The lists are shared, so each call overwrites the span
 * that the last one returned.
 */
#include "engine/render/draw_order.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/scene/scene.h"

namespace {

// On the canvas, the order, the height; ties go by tree order.
using SortKey = std::tuple<bool, int, float>;

constexpr float UNSORTED_HEIGHT = std::numeric_limits<float>::lowest();

// Neighbours in tree order that sort alike.
struct Run {
    SortKey key;
    size_t begin;
    size_t end;
};

// Kept between frames for their capacity.
std::vector<DrawItem> inTreeOrder;
std::vector<Run> runs;
std::vector<DrawItem> sorted;

template <typename T>
const T* Live(const Node& node, uint32_t role) {
    if (!(node.roles() & role)) return nullptr;
    for (const auto& component : node.components()) {
        if (component->roles() & role && component->activeAndEnabled()) return static_cast<const T*>(component.get());
    }
    return nullptr;
}

void Gather(Node& node, DrawItem item, SortKey key, const Affine& worldView) {
    if (const auto* canvas = Live<Canvas>(node, RenderRole::CANVAS)) {
        item.onCanvas = true;
        item.takesInput = canvas->takesInput;
        item.clip.reset();
        key = {true, canvas->order, UNSORTED_HEIGHT};
    }
    if (const auto* sort = Live<SortOrder>(node, RenderRole::SORT_ORDER)) {
        if (!sort->keepsClip) item.clip.reset();
        // A higher node gets the smaller key and is drawn earlier: y = 100 gives -100, before the
        // -20 of y = 20. Unsorted nodes of the same order come before both.
        key = {item.onCanvas, sort->order, sort->byHeight ? -node.position().y : UNSORTED_HEIGHT};
    }
    if (const auto* group = Live<CanvasGroup>(node, RenderRole::GROUP)) {
        item.alpha *= group->alpha();
        item.takesInput &= group->blocksRaycasts;
        item.interactable &= group->interactable;
    }
    item.node = &node;
    item.toCanvas = item.onCanvas ? node.transform() : worldView * node.transform();

    if (runs.empty() || runs.back().key != key) runs.push_back({key, inTreeOrder.size(), 0});
    inTreeOrder.push_back(item);
    runs.back().end = inTreeOrder.size();

    // Applied after the node's own item is stored, so a clip cuts the children but not its own
    // node.
    if (Live<Clip>(node, RenderRole::CLIP)) {
        const Rect bounds = item.toCanvas.Apply(node.rect());
        item.clip = item.clip ? item.clip->Intersection(bounds) : bounds;
    }
    for (const auto& child : node.children()) {
        if (child->activeInScene()) Gather(*child, item, key, worldView);
    }
}

}  // namespace

std::span<const DrawItem> DrawOrder::Collect() {
    return Collect(Scene::root());
}

std::span<const DrawItem> DrawOrder::Collect(Node& root) {
    inTreeOrder.clear();
    runs.clear();
    sorted.clear();
    if (root.activeInScene()) Gather(root, {}, {false, 0, UNSORTED_HEIGHT}, Camera::WorldToCanvas());

    // The start breaks ties, since std::sort alone would not keep tree order.
    std::sort(runs.begin(), runs.end(),
              [](const Run& a, const Run& b) { return std::tie(a.key, a.begin) < std::tie(b.key, b.begin); });
    for (const Run& run : runs)
        sorted.insert(sorted.end(), inTreeOrder.data() + run.begin, inTreeOrder.data() + run.end);
    return sorted;
}
