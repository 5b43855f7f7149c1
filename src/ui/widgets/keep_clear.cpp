#include "ui/widgets/keep_clear.h"

#include <algorithm>

#include "engine/base/restart.h"

REGISTER_COMPONENT(KeepClear);

namespace {

std::vector<const KeepClear*> g_marked;
const OnRestart reset{[] { g_marked.clear(); }};

}  // namespace

void KeepClear::OnEnable() {
    g_marked.push_back(this);
}

void KeepClear::OnDisable() {
    std::erase(g_marked, this);
}

std::vector<Rect> KeepClear::Shown(bool forNumbers) {
    std::vector<Rect> shown;
    for (const KeepClear* mark : g_marked) {
        // A button kept clear of the damage numbers only is one the banner may pass over: kept from it too, the banner
        // would be pushed off its place for nothing.
        if (mark->m_numbersOnly && !forNumbers) continue;
        const Rect rect = mark->node().worldRect();
        if (!rect.empty()) shown.push_back(rect);
    }
    return shown;
}
