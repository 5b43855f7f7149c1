/*
 * Records which layouts were shown and which controls were pressed, as flags in shared memory that
 * child processes can set for their parent. The constructor walks the layout prototypes to fix the
 * full set of names and gives each a flag. Looking at the screen and noting presses only set flags
 * for names found then, and the queries list the names whose flag is still zero.
 */
#include "drive/faults/sightings.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "drive/faults/isolation.h"
#include "engine/render/draw_order.h"
#include "engine/render/drawable.h"
#include "engine/scene/layouts.h"
#include "engine/ui/pointer_target.h"

namespace {

bool IsOfTheGame(std::string_view layout) {
    return !layout.empty() && !layout.starts_with("ui/");
}

// The innermost of the game's layouts around a node, and the path from there.
std::string NameInLayout(const Node& node) {
    // The climb ends at a layout of the game or at the topmost node. A node "close" under "box" in
    // a layout "shop/main" becomes "shop/main:box:close"; a nested "ui/" layout adds only its
    // node's name.
    if (IsOfTheGame(node.layoutName()) || !node.parent()) return std::string(node.layoutName());
    return NameInLayout(*node.parent()) + ":" + node.name();
}

}  // namespace

Sightings::Sightings() {
    for (const std::string& name : Layouts::names()) {
        if (!IsOfTheGame(name)) continue;
        // The cast is there for Visit; the visitor takes the node as const and reads it only.
        const_cast<Node&>(Layouts::Prototype(name)).Visit([this](const Node& node) {
            // Indexing adds the name with a null pointer, which the loop at the end replaces.
            if (node.Get<PointerEvents>()) m_controls[NameInLayout(node)];
            if (!IsOfTheGame(node.layoutName()) || !node.GetInChildren<Drawable>()) return;
            (node.GetInChildren<PointerTarget>() ? m_screens : m_otherLayouts)[std::string(node.layoutName())];
        });
    }
    // A layout met both with and without something to press counts as a screen only, or
    // layoutsSeen would count it twice.
    for (const auto& screen : m_screens) m_otherLayouts.erase(screen.first);

    for (Counts* counts : {&m_screens, &m_otherLayouts, &m_controls}) {
        // The extra int keeps the size above zero when a map is empty. Zeros relies on the block
        // starting out zeroed.
        int* next = static_cast<int*>(MapSharedMemory((counts->size() + 1) * sizeof(int)));
        for (auto& entry : *counts) entry.second = next++;
    }
}

void Sightings::LookAtScreen() {
    std::set<const Node*> shown;
    for (const DrawItem& item : DrawOrder::Collect()) {
        if (item.alpha <= 0 || !(item.node->roles() & RenderRole::DRAWABLE)) continue;
        // The climb stops at the first node already visited in this call, because its ancestors
        // were handled then.
        for (const Node* node = item.node; node && shown.insert(node).second; node = node->parent()) {
            if (!IsOfTheGame(node->layoutName())) continue;
            for (Counts* counts : {&m_screens, &m_otherLayouts}) {
                if (const auto entry = counts->find(node->layoutName()); entry != counts->end()) *entry->second = 1;
            }
        }
    }
}

void Sightings::NotePress(const Node& control) {
    // A control whose name no prototype yielded is ignored, not added.
    if (const auto entry = m_controls.find(NameInLayout(control)); entry != m_controls.end()) *entry->second = 1;
}

// A control that is a layout of its own does something else wherever it is included.
std::string Sightings::ControlName(const Node& control) {
    if (!IsOfTheGame(control.layoutName())) return NameInLayout(control);
    // NameInLayout would give only the layout's name here, so the node's own name is added to tell
    // the places apart.
    return fmt::format("{}:{}", control.layoutName(), control.name());
}

int Sightings::layoutsSeen() const {
    return std::ssize(m_screens) + std::ssize(m_otherLayouts) - std::ssize(ScreensNeverSeen()) -
           std::ssize(OtherLayoutsNeverSeen());
}

std::vector<std::string> Sightings::ScreensNeverSeen() const {
    return Zeros(m_screens);
}

std::vector<std::string> Sightings::OtherLayoutsNeverSeen() const {
    return Zeros(m_otherLayouts);
}

std::vector<std::string> Sightings::ControlsNeverPressed() const {
    return Zeros(m_controls);
}

std::vector<std::string> Sightings::Zeros(const Counts& counts) {
    std::vector<std::string> names;
    for (const auto& [name, count] : counts) {
        if (*count == 0) names.push_back(name);
    }
    return names;
}
