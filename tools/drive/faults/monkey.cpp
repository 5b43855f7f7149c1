#include "drive/faults/monkey.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>

#include "build_settings.h"
#include "core/main_model.h"
#include "drive/driver.h"
#include "drive/faults/checkup.h"
#include "drive/faults/isolation.h"
#include "drive/faults/sightings.h"
#include "drive/faults/surprises.h"
#include "drive/screen.h"
#include "engine/app/application.h"
#include "engine/app/headless.h"
#include "engine/app/raw_input.h"
#include "engine/base/strings.h"
#include "engine/render/canvas.h"
#include "engine/render/draw_order.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"
#include "engine/ui/input.h"
#include "engine/ui/pointer_target.h"

namespace {

using Kind = RawInput::Kind;

constexpr double FRAME = Application::FRAME_SECONDS;
constexpr double LONGEST_FRAME = 0.2;
// A way out is given up after this many tries in a row that change nothing at the front of the screen, or after the
// second number of tries in all. A screen that hands out one reward after another (an ended season's, say) shows new
// things at each step and is no dead end, however long its line: fifty large boxes, each revealed item by item, take
// some 900 tries.
constexpr int TRIES_TO_GET_OUT = 120;
constexpr int MOST_TRIES_TO_GET_OUT = 3000;
constexpr int BACK_KEYS_BEFORE_BUTTONS = 12;
// What a start opens by itself (a guide that holds the battle, a popup) is up by then, so the screen is judged after.
constexpr double SETTLING_AFTER_A_START = 2;

// The clock is also set back.
constexpr double ABSENCES[] = {0, 1, 70, 700, 4000, 30'000, 90'000, 700'000, 40'000'000, -90'000};

// The ways to the places that lie too deep for chance.
constexpr std::string_view ERRANDS[] = {
    "nav-hero open-roster evolution evolve",
    "nav-hero open-roster character-2 level-up character-3 level-up character-4 level-up",
    "nav-hero toggle-mastery mastery-enhance mastery-reset",
    "nav-hero slot-toy panel-toy/fuse fuse-panel/fuse-all rarities/common fuse-all-panel/start warning/ok",
    ("nav-hero slot-toy panel-toy/fuse fuse-panel/toy-common-1[0] info-panel/ok fuse-panel/toy-common-1[2] "
     "info-panel/ok fuse-panel/toy-common-1[3] info-panel/ok fuse-panel/toy-common-1[4] info-panel/ok fuse-panel/fuse"),
    "cheat-code menu-view/menu settings/hidden-taps/left settings/hidden-taps/center settings/hidden-taps/right",
};

const bool tracing = std::getenv("MARROWFEN_TRACE");

template <typename... Args>
void Trace(fmt::format_string<Args...> format, Args&&... args) {
    if (tracing) fmt::print(stderr, "{:8.2f} {}\n", Time::real(), fmt::format(format, std::forward<Args>(args)...));
}

struct Candidate {
    Ref<Node> node;
    Vec2 point;
};

// The controls in view that lie in front of the last thing to cover the whole screen.
std::vector<Candidate> ControlsInView() {
    const Rect screen = Rect::Around({0, 0}, CanvasSize);
    std::vector<Candidate> controls;
    for (const DrawItem& item : DrawOrder::Collect()) {
        if (!(item.node->roles() & PointerTarget::ROLE) || !item.takesInput) continue;
        Rect rect = item.toCanvas.Apply(item.node->rect()).Intersection(screen);
        if (item.clip) rect = rect.Intersection(*item.clip);
        if (rect.empty()) continue;

        const bool coversAll = rect.size() == screen.size();
        if (coversAll && item.node->Get<Blocker>()) controls.clear();
        if (!item.node->Get<PointerEvents>()) continue;
        controls.push_back({item.node, coversAll ? rect.min + Vec2{20, 200} : rect.center()});
    }
    return controls;
}

// What is drawn in front of the last thing to cover the whole screen, by identity: a new panel, or a panel filled
// anew, reads as another look.
size_t FrontLook() {
    const Rect screen = Rect::Around({0, 0}, CanvasSize);
    std::vector<const Node*> front;
    for (const DrawItem& item : DrawOrder::Collect()) {
        const bool coversAll = item.toCanvas.Apply(item.node->rect()).Intersection(screen).size() == screen.size();
        if (coversAll && item.node->Get<Blocker>()) front.clear();
        front.push_back(item.node);
    }
    size_t look = 0;
    for (const Node* node : front)
        look ^= std::hash<const Node*>{}(node) + 0x9e3779b97f4a7c15 + (look << 6) + (look >> 2);
    return look;
}

}  // namespace

Monkey::Monkey(Driver& driver, uint64_t seed, Sightings* sightings)
    : m_driver(driver), m_random(seed), m_sightings(sightings) {}

void Monkey::Act() {
    static constexpr std::pair<int, void (Monkey::*)()> HABITS[] = {
        {627, &Monkey::Tap},  {60, &Monkey::DoubleTap},    {60, &Monkey::TapTwoControls}, {40, &Monkey::TapAnywhere},
        {30, &Monkey::Hold},  {80, &Monkey::Drag},         {55, &Monkey::Back},           {20, &Monkey::Idle},
        {10, &Monkey::Leave}, {5, &Monkey::SwitchNetwork}, {8, &Monkey::BeSurprised},     {5, &Monkey::RunErrand}};

    if (!Input::focus()) m_hasTyped = false;
    if (Input::focus() && !std::exchange(m_hasTyped, true)) {
        Type();
    } else if (!m_online && Chance(0.15)) {
        SwitchNetwork();
    } else {
        int roll = m_random.Range(0, 1000);
        const auto habit = std::ranges::find_if(HABITS, [&](const auto& row) { return (roll -= row.first) < 0; });
        (this->*habit->second)();
    }
    // Often the next thing comes while a panel is still opening or closing.
    Pass(Chance(0.35) ? FRAME : m_random.Range(0.05, 0.45));
    if (m_sightings) m_sightings->LookAtScreen();
    RestartIfQuit();
}

void Monkey::ReturnToMainScreen() {
    std::set<size_t> looks;
    int unchanged = 0;
    for (int attempt = 0; attempt < MOST_TRIES_TO_GET_OUT && unchanged < TRIES_TO_GET_OUT; ++attempt) {
        if (!m_online) SwitchNetwork();
        if (Checkup::IsOnMainScreen()) return;
        if (const std::optional<Vec2> close = Screen::NoBackKeyClose()) {
            Press(*close, FRAME);
        } else if (attempt >= BACK_KEYS_BEFORE_BUTTONS && attempt % 3 == 0) {
            Tap();
        } else {
            Back();
        }
        Pass(m_random.Range(0.3, 0.6));
        RestartIfQuit();
        unchanged = looks.insert(FrontLook()).second ? 0 : unchanged + 1;
    }
    const Node* front = Input::HitTest({0, 0});
    throw DriveError(fmt::format("A dead end at {}", front ? Screen::PathOf(*front) : Scene::name()));
}

Vec2 Monkey::ChooseControl() {
    std::vector<Candidate> controls = ControlsInView();
    std::vector<std::string> names;
    std::map<std::string_view, int> copies;
    for (const Candidate& control : controls) names.push_back(Sightings::ControlName(*control.node));
    for (const std::string& name : names) ++copies[name];

    // A weighted draw of the whole order, as the first choices may turn out to be covered.
    std::multimap<double, size_t> order;
    for (size_t i = 0; i < controls.size(); ++i) {
        const double weariness = (1.0 + m_presses[names[i]]) * std::sqrt(copies[names[i]]);
        order.emplace(-std::log1p(-m_random.Value()) * weariness, i);
    }
    for (const auto& [rank, i] : order) {
        if (Input::HitTest(controls[i].point) != controls[i].node.get()) continue;
        ++m_presses[names[i]];
        if (m_sightings) m_sightings->NotePress(*controls[i].node);
        return controls[i].point;
    }
    return AnyPoint();
}

Vec2 Monkey::AnyPoint() {
    return Vec2{m_random.Range(-0.5f, 0.5f), m_random.Range(-0.5f, 0.5f)} * CanvasSize;
}

void Monkey::Press(Vec2 point, double seconds) {
    if (const Node* hit = tracing ? Input::HitTest(point) : nullptr) Trace("press {}", Screen::PathOf(*hit));
    Input::Handle({Kind::Press, point});
    Pass(seconds);
    Input::Handle({Kind::Release, point});
}

void Monkey::Tap() {
    Press(ChooseControl(), Chance(0.5) ? 0 : FRAME);
}

void Monkey::TapAnywhere() {
    Press(AnyPoint(), FRAME);
}

void Monkey::DoubleTap() {
    const Vec2 point = ChooseControl();
    Press(point, 0);
    Pass(Chance(0.5) ? 0 : 0.1);
    Press(point, 0);
}

// Within one frame, as two fingers would.
void Monkey::TapTwoControls() {
    const Vec2 points[] = {ChooseControl(), ChooseControl()};
    for (const Vec2 point : points) Press(point, 0);
}

// The free hand may press the back key meanwhile, and the window may lose the finger.
void Monkey::Hold() {
    const Vec2 point = ChooseControl();
    if (const Node* hit = tracing ? Input::HitTest(point) : nullptr) Trace("hold {}", Screen::PathOf(*hit));
    Input::Handle({Kind::Press, point});
    Pass(m_random.Range(0.3, 2.0));
    if (Chance(0.2)) Back();
    Pass(0.2);
    Input::Handle({Chance(0.1) ? Kind::Cancel : Kind::Release, point});
}

void Monkey::Drag() {
    const Vec2 from = Chance(0.5) ? ChooseControl() : AnyPoint();
    const Vec2 offset = AnyPoint();
    Trace("drag from {},{} by {},{}", from.x, from.y, offset.x, offset.y);
    if (Chance(0.2)) return Input::Handle({Kind::Wheel, from, offset / 100.0f});

    Input::Handle({Kind::Press, from});
    for (const float share : {0.4f, 1.0f}) {
        Input::Handle({Kind::Move, from + offset * share});
        Pass(0.1);
    }
    Input::Handle({Kind::Release, from + offset});
}

void Monkey::Type() {
    const std::string texts[] = {"FIREFLY",
                                 "MARROWFEN",
                                 "BULRUSH",
                                 BuildSettings::CHEAT_CODE,
                                 BuildSettings::CHEAT_CODE,
                                 "1",
                                 "2",
                                 "40",
                                 "300",
                                 "nan",
                                 "a,b;c:d#",
                                 "<b>{value}</sprite",
                                 "ñ\xff",
                                 std::string(300, 'W')};
    const std::string& text = texts[m_random.Range(0, static_cast<int>(std::size(texts)))];
    Trace("type {:.30}", text);
    for (int left = Chance(0.8) ? 400 : 1; left > 0; --left) Input::Handle({Kind::Backspace});
    Input::Handle({.kind = Kind::Text, .text = text});
}

void Monkey::Back() {
    Trace("back");
    Input::Handle({Kind::Back});
}

void Monkey::Idle() {
    Pass(m_random.Range(1.0, 6.0));
}

void Monkey::Leave() {
    const double seconds = ABSENCES[m_random.Range(0, static_cast<int>(std::size(ABSENCES)))];
    Trace("away {}", seconds);
    Headless::Away(seconds);
}

void Monkey::SwitchNetwork() {
    m_online = !m_online;
    Trace("network {}", m_online ? "on" : "off");
    m_driver.SetNetwork(m_online);
    if (Chance(0.5)) Pass(m_random.Range(0.0, 6.0));
}

void Monkey::BeSurprised() {
    if (Scene::name() == "scenes/game") Trace("surprise: {}", SpringSurprise(m_random));
}

// Steps that this save does not offer are passed over.
void Monkey::RunErrand() {
    const std::string_view errand = ERRANDS[m_random.Range(0, static_cast<int>(std::size(ERRANDS)))];
    ReturnToMainScreen();
    for (const std::string_view step : SplitWords(errand, " ")) {
        if (step == "cheat-code") MainModel::canActiveCheat = true;
        const std::vector<Widget> found = Screen::Find(step);
        if (found.empty() || !found.front().point) continue;
        if (m_sightings && found.front().receiver) m_sightings->NotePress(*found.front().receiver);
        Press(*found.front().point, step == "level-up" ? 3 : FRAME);
        Pass(0.5);
        if (m_sightings) m_sightings->LookAtScreen();
    }
}

void Monkey::Pass(double seconds) {
    Child::StillAlive();
    for (; seconds > 0 && !Application::quitRequested(); seconds -= LONGEST_FRAME) {
        Scene::Step(std::min(seconds, LONGEST_FRAME));
    }
}

void Monkey::RestartIfQuit() {
    if (!Application::quitRequested()) return;
    Trace("restart");
    m_driver.Restart();
    m_online = Chance(0.7);
    m_driver.SetNetwork(m_online);
    m_driver.Start();
    if (m_sightings) m_sightings->LookAtScreen();
    Checkup::Boot(m_driver);
    Pass(SETTLING_AFTER_A_START);
}
