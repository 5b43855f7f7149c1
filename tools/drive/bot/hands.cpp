#include "drive/bot/hands.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/main_model.h"
#include "drive/driver.h"
#include "drive/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/guide.h"
#include "engine/ui/input.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/toggle.h"
#include "quests/tutorial/tutorial_model.h"

namespace {

constexpr double TAP_PAUSE = 0.15;
constexpr double SCREEN_PAUSE = 0.6;
constexpr int PATIENCE = 40;
// Presses and waits that a guided tutorial may take before a tap gets to its own target.
constexpr int GUIDANCE_PATIENCE = 400;
// Of a list's height.
constexpr float LONGEST_DRAG = 0.45f;

bool IsReachable(const std::vector<Widget>& found) {
    return !found.empty() && found.front().point && found.front().tappable();
}

bool IsWithin(const Node* node, const Node& ancestor) {
    for (; node; node = node->parent()) {
        if (node == &ancestor) return true;
    }
    return false;
}

void DragIntoView(Driver& driver, const Node& item) {
    const ScrollView* list = item.GetInParents<ScrollView>();
    if (!list) return driver.Wait(SCREEN_PAUSE);
    const Rect view = list->viewport().transform().Apply(list->viewport().rect());
    // A popup over the list (the offer after a lost boss fight) takes the finger, and the list never moves: it is
    // closed first, as a player would.
    if (!IsWithin(Input::HitTest(view.center()), list->viewport())) {
        driver.Back();
        return driver.Wait(SCREEN_PAUSE);
    }
    const float reach = view.size().y * LONGEST_DRAG;
    driver.Drag(view.center(), {0, std::clamp(view.center().y - item.position().y, -reach, reach)});
}

// The widget that a guided step lifts over its veil, or that waits for its next tap.
Node* GuidedWidget(Node& node) {
    if (!node.activeInScene() || !Present(&node)) return nullptr;
    if (Lift::raised(node) || node.Get<TapHook>()) return &node;
    for (const auto& child : node.children()) {
        if (Node* found = GuidedWidget(*child)) return found;
    }
    return nullptr;
}

// The bottom bar's toggle of the feature popup that is open, which closes it again.
std::optional<Vec2> OpenBarToggle() {
    for (const char* name : {"nav-hero", "nav-companions", "nav-modes", "nav-castle", "nav-summon", "nav-magic"}) {
        for (const Widget& widget : Screen::Find(name)) {
            const Toggle* toggle = widget.node ? widget.node->Get<Toggle>() : nullptr;
            if (toggle && toggle->isOn() && widget.point && widget.tappable()) return widget.point;
        }
    }
    return std::nullopt;
}

}  // namespace

bool Hands::TapAny(std::string_view target) {
    const std::vector<Widget> found = Screen::Find(target);
    const auto reachable = std::ranges::find_if(found, [](const Widget& widget) { return IsReachable({widget}); });
    if (reachable == found.end()) return false;
    m_driver.Tap(*reachable->point);
    return true;
}

bool Hands::FollowGuide() {
    Node* widget = GuidedWidget(Scene::root());
    if (!widget) return false;
    m_driver.Tap(widget->worldRect().center());
    Wait(SCREEN_PAUSE);
    return true;
}

bool Hands::IsShown(std::string_view target) {
    return !Screen::Find(target).empty();
}

bool Hands::CanTap(std::string_view target) {
    return IsReachable(Screen::Find(target));
}

void Hands::Tap(std::string_view target) {
    bool guided = false;
    for (int attempt = 0, guidance = 0; attempt < PATIENCE; ++attempt) {
        const std::vector<Widget> found = Screen::Find(target);
        if (IsReachable(found)) {
            m_driver.Tap(*found.front().point);
            return Wait(TAP_PAUSE);
        }
        // A guided step comes first; once it is over, the way back to the target starts from the main screen.
        if (guidance < GUIDANCE_PATIENCE && (FollowGuide() || TutorialModel::hasTutorial)) {
            if (!FollowGuide()) Wait(SCREEN_PAUSE);
            guided = true;
            ++guidance;
            --attempt;
            continue;
        }
        if (std::exchange(guided, false)) {
            BackToFight();
            // The way to a target on another screen is lost, and is for the caller to take again.
            if (!IsShown(target)) throw DriveError(fmt::format("a guided tutorial led away from {}", target));
            continue;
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

void Hands::Hold(std::string_view target, double seconds) {
    // The same way to the target as a tap, which lands on it only at the end.
    if (!CanTap(target)) throw DriveError(fmt::format("{} is out of reach", target));
    m_driver.Hold(*Screen::Find(target).front().point, seconds);
}

void Hands::Open(std::string_view target) {
    Tap(target);
    Wait(SCREEN_PAUSE);
}

void Hands::BackTo(std::string_view target) {
    for (int attempt = 0; !CanTap(target); ++attempt) {
        if (attempt == PATIENCE) throw DriveError(fmt::format("the back key does not lead to {}", target));
        if (!FollowGuide()) Leave();
    }
}

void Hands::BackToFight() {
    for (int attempt = 0, dungeon = 0; MainModel::hasPopupDisplayed() || !CanTap("turn-in"); ++attempt) {
        if (attempt == PATIENCE) throw DriveError("the back key does not lead to the main screen");
        if (FollowGuide()) continue;
        // A dungeon that a guided step led into is fought to its end, and its result claimed.
        // Only its result is claimed so: a claim in a list of rewards is the player's choice.
        const bool inDungeon = MainModel::currentPlayMode != PlayMode::Normal;
        m_leavingDungeon = m_leavingDungeon || inDungeon;
        if (dungeon < GUIDANCE_PATIENCE &&
            ((m_leavingDungeon && TapAny("claim")) || (inDungeon && TapAny("close")) || inDungeon)) {
            ++dungeon;
            --attempt;
            Wait(SCREEN_PAUSE);
            continue;
        }
        if (TutorialModel::hasTutorial) {
            // While a guided step or the quest's pointer holds the screen the back key does nothing: a panel is left
            // by its close button, and a step between two presses is waited for.
            if (!TapAny("close")) {
                if (const std::optional<Vec2> bar = OpenBarToggle()) m_driver.Tap(*bar);
            }
            Wait(SCREEN_PAUSE);
            continue;
        }
        Leave();
    }
    m_leavingDungeon = false;
}

void Hands::Leave() {
    if (const std::optional<Vec2> close = Screen::NoBackKeyClose()) {
        m_driver.Tap(*close);
        return Wait(SCREEN_PAUSE);
    }
    m_driver.Back();
    Wait(SCREEN_PAUSE);
}

void Hands::Wait(double seconds) {
    m_driver.Wait(seconds);
}

bool Hands::WaitFor(std::string_view target, double seconds) {
    return m_driver.WaitUntil([target] { return CanTap(target); }, seconds);
}
