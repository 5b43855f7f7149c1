/*
 * Runs a game without a display and feeds it input, stepping frames in between so that it can
 * react. The constructor prepares the save folder and creates the game, but Start() runs the first
 * frame, and the waiting and input methods call it themselves. SetSaved() and SetRemote()
 * therefore come before any of those, or again after Restart(), which replaces the game and clears
 * m_started. After Quit() there is no game, and methods that need one throw a DriveError until
 * Restart().
 */
#include "drive/driver.h"

#include <fmt/format.h>

#include <cstdlib>

#include "core/config_loader.h"
#include "core/save/save_service.h"
#include "drive/screen.h"
#include "engine/app/application.h"
#include "engine/app/headless.h"
#include "engine/app/raw_input.h"
#include "engine/localization/localization.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"
#include "engine/ui/input.h"
#include "engine/ui/scroll_view.h"
#include "platform/device.h"
#include "platform/platform.h"

namespace {

using Kind = RawInput::Kind;

constexpr double FRAME = Application::FRAME_SECONDS;
constexpr int DRAG_FRAMES = 15;
constexpr double POLL_SECONDS = 0.1;

std::filesystem::path MakeTemporaryFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "marrowfen-XXXXXX";
    // mkdtemp writes the chosen name over the X's in place, so the string itself becomes the path.
    if (!mkdtemp(pattern.data())) throw DriveError("no temporary save folder could be made");
    return pattern;
}

ICloudSaveService& SaveStore() {
    return ConfigLoader::instance().cloudSave();
}

}  // namespace

// Reads the folder from m_options, not from the moved `options`; this relies on m_options being
// declared before m_ownsFolder.
Driver::Driver(DriveOptions options) : m_options(std::move(options)), m_ownsFolder(m_options.game.saveDir.empty()) {
    // The save sits one level down, so its parent is the temporary folder that RemoveOwnFolder()
    // deletes.
    if (m_ownsFolder) m_options.game.saveDir = MakeTemporaryFolder() / "save";
    std::error_code unreadable;
    // Settled before the game exists, as the game may put files into the folder.
    const bool fresh = m_ownsFolder || !std::filesystem::exists(m_options.game.saveDir, unreadable) ||
                       std::filesystem::is_empty(m_options.game.saveDir, unreadable);
    m_game.emplace(m_options.game);
    // A fresh save begins past the seven-day gifts and the login calendar, whose panels would open by themselves
    // over whatever a script taps first; a script about them sets "login-7-days" or "event-login-times" itself.
    // Likewise the welcome-back popup, which opens by itself at a start once its button is due, waits for years
    // unless a script sets its wait.
    if (fresh && !m_options.asNewPlayer) {
        SaveStore().SetValue("login-7-days", 7);
        SaveStore().SetValue("event-login-times", 21);
        SaveStore().SetValue("event-login-claim-current_day", 0);
        SaveStore().SetValue("welcome-back-display-countdown-time", 315'360'000.0);
        SaveStore().Flush();
    }
}

Driver::~Driver() {
    // Members outlive the destructor's body, so without this the game would close after its folder
    // had gone.
    m_game.reset();
    RemoveOwnFolder();
}

void Driver::SetSaved(std::string_view key, std::string_view value) {
    RequireUnstarted();
    SaveStore().SetValue(key, value);
    SaveStore().Flush();
}

void Driver::SetRemote(std::string_view key, std::string_view value) {
    RequireUnstarted();
    Platform::Get().remoteOverrides.insert_or_assign(std::string(key), std::string(value));
}

std::string Driver::Saved(std::string_view key) {
    RequireRunning();
    return SaveStore().GetValue<std::string>(key);
}

void Driver::SetNetwork(bool reachable) {
    RequireRunning();
    Platform::Get().device->SetNetworkReachable(reachable);
}

void Driver::Start() {
    RequireRunning();
    // Later calls stop here, which lets each action begin with Start() at no cost.
    if (std::exchange(m_started, true)) return;

    // Comes before the first scene loads. A locale that SetLocale() turns down is not saved.
    if (const int locale = Localization::IndexOf(m_options.locale); Localization::SetLocale(locale)) {
        SaveStore().SetValue("localization-current-locale", locale);
    }
    if (m_options.layout.empty()) {
        m_game->Start();
    } else {
        Scene::LoadNow(m_options.layout);
    }
    Headless::Step();
}

void Driver::Wait(double seconds) {
    Start();
    Headless::Run(seconds);
}

bool Driver::WaitUntil(const std::function<bool()>& condition, double seconds) {
    Start();
    // The condition is tested before the time, so one that already holds runs no extra frames. The
    // wait goes in whole polls: a limit of 0.25 s allows a last test after 0.3 s.
    for (double waited = 0; !condition(); waited += POLL_SECONDS) {
        if (waited >= seconds || Application::quitRequested()) return false;
        Headless::Run(POLL_SECONDS);
    }
    return true;
}

void Driver::Away(double seconds) {
    Start();
    Headless::Away(seconds);
    Wait(FRAME);
}

Vec2 Driver::Locate(std::string_view target) {
    Start();
    const std::vector<std::string_view> numbers = SplitWords(target, ",");
    // Two numbers are taken as a point as they stand, with no check of what lies there; anything
    // else is looked up on the screen.
    if (Vec2 point; numbers.size() == 2 && ParseText(numbers[0], point.x) && ParseText(numbers[1], point.y)) {
        return point;
    }

    const std::vector<Widget> found = Screen::Find(target);
    if (found.empty()) throw DriveError(fmt::format("nothing on the screen is {}", target));
    // The first match decides, even if a later one could be tapped.
    const Widget& widget = found.front();
    const std::string path = Screen::PathOf(*widget.node);
    if (!widget.visible) throw DriveError(fmt::format("{} is out of view", path));
    if (!widget.point) {
        throw DriveError(
            fmt::format("{} is covered by {}", path, Screen::PathOf(*Input::HitTest(widget.rect.center()))));
    }
    if (!widget.receiver) throw DriveError(fmt::format("nothing at {} takes the pointer", path));
    return *widget.point;
}

void Driver::Reveal(std::string_view target) {
    Start();
    const std::vector<Widget> found = Screen::Find(target);
    if (found.empty()) throw DriveError(fmt::format("nothing on the screen is {}", target));

    const Node& item = *found.front().node;
    // Walks out through the ancestors, so that a list within a list is scrolled at both levels.
    for (const Node* node = item.parent(); node; node = node->parent()) {
        if (ScrollView* view = node->Get<ScrollView>()) view->CenterOn(item);
    }
    Wait(FRAME);
}

void Driver::Tap(Vec2 point) {
    Hold(point, 2 * FRAME);
}

void Driver::Hold(Vec2 point, double seconds) {
    // Wait() would start the game too, but only after the press had been sent.
    Start();
    Input::Handle({Kind::Press, point});
    Wait(seconds);
    Input::Handle({Kind::Release, point});
    Wait(2 * FRAME);
}

// The finger rests before it lifts, so that a list moves by the offset and no further.
void Driver::Drag(Vec2 from, Vec2 offset) {
    Start();
    Input::Handle({Kind::Press, from});
    for (int frame = 1; frame <= DRAG_FRAMES; ++frame) {
        Wait(FRAME);
        // Moves in equal steps: an offset of 150 goes 10 further each frame, and the last step
        // lands exactly on it.
        Input::Handle({Kind::Move, from + offset * (static_cast<float>(frame) / DRAG_FRAMES)});
    }
    Wait(DRAG_FRAMES * FRAME);
    Input::Handle({Kind::Release, from + offset});
    Wait(2 * FRAME);
}

void Driver::Type(std::string_view text) {
    Start();
    if (!Input::focus()) throw DriveError("no input field has the focus");
    Input::Handle({.kind = Kind::Text, .text = std::string(text)});
    Wait(FRAME);
}

void Driver::Back() {
    Start();
    Input::Handle({Kind::Back});
    Wait(2 * FRAME);
}

void Driver::Quit() {
    // A second call does nothing, so Restart() also works after Quit() and counts the time away
    // from the moment of quitting.
    if (!m_game) return;
    m_game->Quit();
    // Kept for Restart(): a quit at 10:00 with 3600 s away opens the next run at 11:00.
    m_options.game.now = Clock::Now();
    m_game.reset();
}

void Driver::Restart(double awaySeconds) {
    // Copied before the old game goes and put back once the new one exists, so that values from
    // SetRemote() carry over.
    const TextMap remote = Platform::Get().remoteOverrides;
    Quit();
    if (m_options.game.now) m_options.game.now = *m_options.game.now + TimeSpan::FromSeconds(awaySeconds);
    m_game.emplace(m_options.game);
    m_started = false;
    Platform::Get().remoteOverrides = remote;
}

void Driver::Kill() {
    RemoveOwnFolder();
    // _Exit runs no destructors and flushes no streams, so the folder and the pending output are
    // seen to by hand. The game gets no call to Quit().
    std::fflush(nullptr);
    std::_Exit(0);
}

void Driver::RequireRunning() const {
    if (!m_game) throw DriveError("the game has quit");
}

void Driver::RequireUnstarted() const {
    RequireRunning();
    if (m_started) throw DriveError("this must come before the first frame");
}

void Driver::RemoveOwnFolder() {
    std::error_code ignored;
    // Without the check, this would delete the parent of a folder that the caller chose. Errors
    // are dropped, since the destructor calls this and must not throw.
    if (m_ownsFolder) std::filesystem::remove_all(m_options.game.saveDir.parent_path(), ignored);
}
