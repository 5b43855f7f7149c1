/*
 * Reads commands from a stream and plays them one by one against the driver. A line is cut into
 * words, its first word picks a handler from a table, and the handler takes its own arguments.
 * Handlers that look at the scene or the game directly start the driver first, then use the
 * screen's searches; checks on values share one comparison. A failure is thrown from wherever it
 * occurs and caught in one place, which reports the line and stops the script. Words are views
 * into the line, so its text must outlive them.
 */
#include "drive/script.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <optional>

#include "core/game_controller.h"
#include "core/main_model.h"
#include "drive/driver.h"
#include "drive/screen.h"
#include "engine/app/application.h"
#include "engine/app/headless.h"
#include "engine/base/strings.h"
#include "engine/ui/control.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_target.h"

namespace {

// In seconds, for an `until` that names no time of its own.
constexpr double DEFAULT_PATIENCE = 30;
// Ends a `while` whose condition never turns false.
constexpr int MOST_ROUNDS = 1000;

// Takes off one outer pair and leaves inner quotes alone: `"a" b "c"` becomes `a" b "c`. A lone
// quote mark stays as it is.
std::string_view Unquoted(std::string_view text) {
    return text.size() >= 2 && text.starts_with('"') && text.ends_with('"') ? text.substr(1, text.size() - 2) : text;
}

// The words of one line; a text in quotes is one word, and keeps its quotes.
class Words {
public:
    explicit Words(std::string_view line) : m_rest(Trim(line)) {}

    bool empty() const { return m_rest.empty(); }

    std::string_view Next() {
        if (empty()) throw DriveError("an argument is missing");
        // The search for the space starts at the closing quote, so spaces inside a quoted text do
        // not split it: `"Buy now" 5` gives `"Buy now"` and leaves `5`. Without a closing quote,
        // the whole rest is one word.
        const size_t close = m_rest.starts_with('"') ? m_rest.find('"', 1) : 0;
        const std::string_view word = m_rest.substr(0, m_rest.find(' ', close));
        m_rest = Trim(m_rest.substr(word.size()));
        return word;
    }

    double Number() {
        const std::string_view word = Next();
        double number = 0;
        if (!ParseText(word, number)) throw DriveError(fmt::format("\"{}\" is not a number", word));
        return number;
    }

    // Takes everything that is left, spaces included, and leaves nothing behind for the check on
    // surplus arguments. Unlike `Next`, it does not fail when nothing is left but gives an empty
    // text.
    std::string_view Rest() { return Unquoted(std::exchange(m_rest, {})); }

private:
    std::string_view m_rest;
};

// Numbers compare by value and anything else as text; a value that was never saved counts as zero.
bool Compare(const std::string& actual, std::string_view op, std::string_view expected) {
    // These two come before the numbers, because they look at the written text: 105 contains 0.
    if (op == "contains") return actual.find(expected) != std::string::npos;
    if (op == "lacks") return actual.find(expected) == std::string::npos;

    double left = 0, right = 0;
    // An empty actual value leaves `left` at zero. As numbers 10 is greater than 9, though as text
    // it would sort before it.
    const bool numbers = (actual.empty() || ParseText(actual, left)) && ParseText(expected, right);
    if (op == "=" || op == "==") return numbers ? left == right : actual == expected;
    if (op == "!=") return numbers ? left != right : actual != expected;
    // Ordering needs numbers on both sides; with anything else all four of these comparisons are
    // false.
    if (op == "<") return numbers && left < right;
    if (op == "<=") return numbers && left <= right;
    if (op == ">") return numbers && left > right;
    if (op == ">=") return numbers && left >= right;
    throw DriveError(fmt::format("\"{}\" is no comparison", op));
}

// Looks at the first match only, because `Find` ranks those with a point before those without.
bool IsReachable(std::string_view target) {
    const std::vector<Widget> found = Screen::Find(target);
    return !found.empty() && found.front().point;
}

// Covered matches count too, which is what sets this apart from `IsReachable`.
bool IsVisible(std::string_view target) {
    return std::ranges::any_of(Screen::Find(target), &Widget::visible);
}

void Until(Driver& driver, Words& words) {
    const std::string_view target = words.Next();
    const double seconds = words.empty() ? DEFAULT_PATIENCE : words.Number();
    // The target is searched again whenever the condition is asked, as the scene changes while the
    // driver waits.
    if (driver.WaitUntil([&] { return IsReachable(target); }, seconds)) return;
    throw DriveError(fmt::format("{} is {} after {} s", target, IsVisible(target) ? "covered" : "not shown", seconds));
}

// Looks once: a target out of reach at that moment is passed over without a failure, where `tap`
// goes straight to `Locate`.
void Try(Driver& driver, Words& words) {
    driver.Start();
    const std::string_view target = words.Next();
    if (IsReachable(target)) driver.Tap(driver.Locate(target));
}

void Drag(Driver& driver, Words& words) {
    const Vec2 from = driver.Locate(words.Next());
    // Read in a statement of its own, after the target, so that the words are taken in the order
    // they are written.
    const double x = words.Number();
    driver.Drag(from, {x, words.Number()});
}

void Hold(Driver& driver, Words& words) {
    // Not folded into the call below: C++ leaves the order of a call's arguments open, and the
    // seconds might be read before the target.
    const Vec2 point = driver.Locate(words.Next());
    driver.Hold(point, words.Number());
}

void Network(Driver& driver, Words& words) {
    const std::string_view state = words.Next();
    if (state != "on" && state != "off") throw DriveError("the network is either on or off");
    driver.SetNetwork(state == "on");
}

void Get(Driver& driver, Words& words) {
    const std::string_view key = words.Next();
    fmt::print("{}={}\n", key, driver.Saved(key));
}

void Expect(Driver& driver, Words& words) {
    // Declarators in one statement are evaluated from left to right, so the key is read before the
    // operator.
    const std::string_view key = words.Next(), op = words.Next();
    const std::string actual = driver.Saved(key);
    if (!Compare(actual, op, words.Rest())) throw DriveError(fmt::format("{} is \"{}\"", key, actual));
}

// The battle's speed now: 0 while something holds it, 1 as it plays on its own.
void ExpectSpeed(Driver& driver, Words& words) {
    driver.Start();
    const std::string actual = fmt::format("{}", MainModel::battleSpeed);
    const std::string_view op = words.Next();
    if (!Compare(actual, op, words.Rest())) throw DriveError(fmt::format("the battle runs at {}", actual));
}

void ExpectText(Driver& driver, Words& words) {
    driver.Start();
    // The quotes are taken off and put back, so the text may be written with or without them and
    // is always searched as a label's text. Part of a label is enough.
    if (!IsVisible(fmt::format("\"{}\"", words.Rest()))) throw DriveError("no such text is shown");
}

// A target that is shown but covered still fails this check.
void ExpectNo(Driver& driver, Words& words) {
    driver.Start();
    if (IsVisible(words.Next())) throw DriveError("it is shown");
}

// One line of the tree: path, text, centre, size and state.
std::string Describe(const Widget& widget) {
    const std::string text = widget.text.empty() ? "" : fmt::format(" \"{}\"", ReplaceAll(widget.text, "\n", " "));
    const Rect& rect = widget.rect;
    const char* state = !widget.point ? " covered" : widget.tappable() ? " tappable" : "";
    const Control* control = widget.node->Get<Control>();
    // A control may look greyed and still be tappable; the two are reported side by side.
    const bool greyed = control && (control->looksDisabled() || (control->image() && control->image()->grey()));
    const char* look = greyed ? " greyed" : "";
    return fmt::format("{}{} {:.0f},{:.0f} {:.0f}x{:.0f}{}{}", Screen::PathOf(*widget.node), text, rect.center().x,
                       rect.center().y, rect.width(), rect.height(), state, look);
}

// The filter is a plain piece of the path, not a target: it knows no skipped steps or quotes, and
// an empty one lets every widget through.
std::vector<std::string> TreeLines(std::string_view filter) {
    std::vector<std::string> lines;
    for (const Widget& widget : Screen::Widgets()) {
        if (Screen::PathOf(*widget.node).find(filter) != std::string::npos) lines.push_back(Describe(widget));
    }
    return lines;
}

void Tree(Driver& driver, Words& words) {
    driver.Start();
    for (const std::string& line : TreeLines(words.Rest())) fmt::print("{}\n", line);
}

// The lines of the tree under a filter, taken together, contain a text or lack it.
void ExpectTree(Driver& driver, Words& words) {
    driver.Start();
    const std::string_view filter = words.Next(), op = words.Next(), text = words.Rest();
    // Checked here because `Compare` would also accept the operators for numbers.
    if (op != "contains" && op != "lacks") throw DriveError("a tree either contains a text or lacks it");
    const std::vector<std::string> lines = TreeLines(filter);
    // Without this, `lacks` would pass for a mistyped path that matches nothing.
    if (lines.empty()) throw DriveError("nothing of that path is shown");
    const std::string joined = fmt::format("{}", fmt::join(lines, "\n"));
    if (Compare(joined, op, text)) return;
    throw DriveError(fmt::format("the tree reads:\n{}", joined));
}

// The shown matches of a target, the likeliest first.
std::vector<Widget> Shown(std::string_view target) {
    std::vector<Widget> found = Screen::Find(target);
    // Erasing keeps the order, so the likeliest match stays in front. As an empty result throws,
    // callers may use `front()` unchecked.
    std::erase_if(found, [](const Widget& widget) { return !widget.visible; });
    if (found.empty()) throw DriveError(fmt::format("{} is not shown", target));
    return found;
}

// Both are shown, and no shown part of the first overlaps the second.
void ExpectApart(Driver& driver, Words& words) {
    driver.Start();
    const std::string_view first = words.Next(), second = words.Next();
    for (const Widget& a : Shown(first)) {
        for (const Widget& b : Shown(second)) {
            // The first overlapping pair ends the check. A widget that both targets name overlaps
            // itself and fails too.
            if (a.rect.Intersection(b.rect).empty()) continue;
            throw DriveError(fmt::format("{} overlaps {}", Describe(a), Describe(b)));
        }
    }
}

// The room from the lower edge of the first down to the upper edge of the second, negative where they overlap.
void ExpectGap(Driver& driver, Words& words) {
    driver.Start();
    const std::string_view upper = words.Next(), lower = words.Next(), op = words.Next(), limit = words.Rest();
    const Widget above = Shown(upper).front(), below = Shown(lower).front();
    // The y axis points up: a lower edge at 300 over an upper edge at 280 gives 20, over one at
    // 310 it gives -10. The gap is rounded before it is compared, so 19.6 meets `>= 20`.
    const std::string gap = fmt::format("{:.0f}", above.rect.min.y - below.rect.max.y);
    if (Compare(gap, op, limit)) return;
    throw DriveError(fmt::format("{} stands {} above {}", Describe(above), gap, Describe(below)));
}

void Shot(Driver& driver, Words& words) {
    driver.Start();
    Headless::Screenshot(words.Rest());
}

// Of two entries of one name, a saved dictionary keeps the first.
void SaveEntry(Driver& driver, Words& words) {
    const std::string_view key = words.Next();
    const std::string entries = driver.Saved(key);
    // The new entry goes in front so that it wins over an older one of the same name: `r` saved
    // onto `p;q` gives `r;p;q`. With nothing saved yet, the separator is left out.
    driver.SetSaved(key, fmt::format("{}{}{}", words.Rest(), entries.empty() ? "" : ";", entries));
}

// The driver stands in for the process that the game would start in its place, with the same options.
void ExpectRestart(Driver& driver, Words&) {
    if (!Application::restartRequested()) throw DriveError("the game has not asked to start again");
    driver.Restart();
}

// Raises a modal popup as the screen that leads to it would; for screens whose way in is not built.
void Open(Driver& driver, Words& words) {
    const std::string_view name = words.Next();
    // The name is checked before the driver starts, so a wrong one fails at once.
    const auto type = ParseEnum<SecondZonePopupType>(name);
    if (!type) throw DriveError(fmt::format("there is no popup {}", name));
    driver.Start();
    GameController::OpenSecondZonePopup(*type, true);
}

// The setter is a template argument, so each use is a plain function that fits the table's pointer
// type.
template <void (Driver::*Set)(std::string_view, std::string_view)>
void SetValue(Driver& driver, Words& words) {
    const std::string_view key = words.Next();
    (driver.*Set)(key, words.Rest());
}

// `while` and `end` are missing here because the script reader handles them itself. Inside a
// loop's body a `while` is therefore an unknown command, and loops do not nest.
const std::map<std::string_view, void (*)(Driver&, Words&)> COMMANDS{
    {"save", SetValue<&Driver::SetSaved>},
    {"save-entry", SaveEntry},
    {"remote", SetValue<&Driver::SetRemote>},
    {"wait", [](Driver& driver, Words& words) { driver.Wait(words.Number()); }},
    {"until", Until},
    {"tap", [](Driver& driver, Words& words) { driver.Tap(driver.Locate(words.Next())); }},
    {"try", Try},
    {"hold", Hold},
    {"drag", Drag},
    {"reveal", [](Driver& driver, Words& words) { driver.Reveal(words.Next()); }},
    {"type", [](Driver& driver, Words& words) { driver.Type(words.Rest()); }},
    {"back", [](Driver& driver, Words&) { driver.Back(); }},
    {"open", Open},
    {"away", [](Driver& driver, Words& words) { driver.Away(words.Number()); }},
    {"network", Network},
    {"get", Get},
    {"expect", Expect},
    {"expect-speed", ExpectSpeed},
    {"expect-text", ExpectText},
    {"expect-no", ExpectNo},
    {"expect-tree", ExpectTree},
    {"expect-apart", ExpectApart},
    {"expect-gap", ExpectGap},
    {"tree", Tree},
    {"shot", Shot},
    {"restart", [](Driver& driver, Words& words) { driver.Restart(words.empty() ? 0 : words.Number()); }},
    {"expect-restart", ExpectRestart},
    {"quit", [](Driver& driver, Words&) { driver.Quit(); }},
    {"kill", [](Driver& driver, Words&) { driver.Kill(); }},
};

void RunLine(std::string_view line, Driver& driver) {
    Words words(line);
    const auto command = COMMANDS.find(words.Next());
    if (command == COMMANDS.end()) throw DriveError("there is no such command");
    command->second(driver, words);
    // Only the handler knows how many words it takes, so the surplus shows after it has run: `back
    // now` goes back first and then fails.
    if (!words.empty()) throw DriveError(fmt::format("\"{}\" is one argument too many", words.Next()));
}

// The number counts from 1 in the script as written; the text is trimmed.
struct Line {
    int number = 0;
    std::string text;
};

// Reads no further than it must, so that a script can be typed as it runs.
std::optional<Line> ReadLine(std::istream& script, int& number) {
    for (std::string text; std::getline(script, text);) {
        ++number;
        const std::string_view line = Trim(text);
        if (!line.empty() && !line.starts_with('#')) return Line{number, std::string(line)};
    }
    return std::nullopt;
}

// `current` follows the line that runs, for the report of a failure.
void RunLoop(std::istream& script, int& number, Line& current, Driver& driver) {
    // A copy, because `current` is overwritten by each line of the body, while the key, operator
    // and value below remain views into this text.
    const Line head = current;
    std::vector<Line> body;
    // The whole body is read before the first round, so a typed loop starts once its `end` is
    // entered. The end of the stream enters the loop only to throw.
    for (auto line = ReadLine(script, number); !line || line->text != "end"; line = ReadLine(script, number)) {
        if (!line) throw DriveError("it has no end");
        body.push_back(*line);
    }

    // Only lines that begin with `while ` get here, so the space is there to be found.
    Words words(std::string_view(head.text).substr(head.text.find(' ')));
    const std::string_view key = words.Next(), op = words.Next(), value = words.Rest();
    // The saved value is read afresh before each round, and the body may not run at all. With the
    // condition still true after 1000 full rounds, the loop fails.
    for (int round = 0; Compare(driver.Saved(key), op, value); ++round) {
        if (round == MOST_ROUNDS) throw DriveError(fmt::format("{} is still \"{}\"", key, driver.Saved(key)));
        // `current` is set before the line runs, so a failure is reported with the body's line.
        for (const Line& line : body) RunLine((current = line).text, driver);
        // Back to the head, so that a failure in the condition or the round limit is reported with
        // the `while` line.
        current = head;
    }
}

}  // namespace

bool RunScript(std::istream& script, Driver& driver, bool quitAtEnd) {
    int number = 0;
    while (std::optional<Line> line = ReadLine(script, number)) {
        try {
            // `RunLoop` writes to this same `line`, which is how the report below names the line
            // inside the loop.
            line->text.starts_with("while ") ? RunLoop(script, number, *line, driver) : RunLine(line->text, driver);
        } catch (const std::exception& error) {
            fmt::print(stderr, "line {}: {}: {}\n", line->number, line->text, error.what());
            // Leaves before the `Quit` below, so a failed script does not ask the driver to quit.
            return false;
        }
        // Output into a pipe or file is buffered; flushing lets a reader see the answer before the
        // next command is read.
        std::fflush(stdout);
        // Whatever follows a `quit` stays unread.
        if (line->text == "quit") break;
    }
    if (quitAtEnd) driver.Quit();
    return true;
}
