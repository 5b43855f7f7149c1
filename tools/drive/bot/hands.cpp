#include "drive/bot/hands.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/main_model.h"
#include "drive/driver.h"
#include "drive/screen.h"
#include "engine/ui/scroll_view.h"

namespace {

constexpr double TAP_PAUSE = 0.15;
constexpr double SCREEN_PAUSE = 0.6;
constexpr int PATIENCE = 40;
// Of a list's height.
constexpr float LONGEST_DRAG = 0.45f;

bool IsReachable(const std::vector<Widget>& found) {
    return !found.empty() && found.front().point && found.front().tappable();
}

void DragIntoView(Driver& driver, const Node& item) {
    const ScrollView* list = item.GetInParents<ScrollView>();
    if (!list) return driver.Wait(SCREEN_PAUSE);
    const Rect view = list->viewport().transform().Apply(list->viewport().rect());
    const float reach = view.size().y * LONGEST_DRAG;
    driver.Drag(view.center(), {0, std::clamp(view.center().y - item.position().y, -reach, reach)});
}

}  // namespace

bool Hands::IsShown(std::string_view target) {
    return !Screen::Find(target).empty();
}

bool Hands::CanTap(std::string_view target) {
    return IsReachable(Screen::Find(target));
}

void Hands::Tap(std::string_view target) {
    for (int attempt = 0; attempt < PATIENCE; ++attempt) {
        const std::vector<Widget> found = Screen::Find(target);
        if (IsReachable(found)) {
            m_driver.Tap(*found.front().point);
            return Wait(TAP_PAUSE);
        }
        if (found.empty()) {
            Wait(SCREEN_PAUSE);
        } else {
            DragIntoView(m_driver, *found.front().node);
        }
    }
    // Throws, with the reason.
    m_driver.Locate(target);
    throw DriveError(fmt::format("{} takes no taps", target));
}

void Hands::Open(std::string_view target) {
    Tap(target);
    Wait(SCREEN_PAUSE);
}

void Hands::BackTo(std::string_view target) {
    for (int attempt = 0; !CanTap(target); ++attempt) {
        if (attempt == PATIENCE) throw DriveError(fmt::format("the back key does not lead to {}", target));
        Leave();
    }
}

void Hands::BackToFight() {
    for (int attempt = 0; MainModel::hasPopupDisplayed() || !CanTap("turn-in"); ++attempt) {
        if (attempt == PATIENCE) throw DriveError("the back key does not lead to the main screen");
        Leave();
    }
}

void Hands::Leave() {
    m_driver.Back();
    Wait(SCREEN_PAUSE);
}

void Hands::Wait(double seconds) {
    m_driver.Wait(seconds);
}
