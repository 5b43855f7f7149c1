/*
 * Shows an error in a small window of its own and starts the desktop's opener for web addresses.
 * ShowError blocks: it draws the text with SDL and turns to SDL's message box if that fails.
 * OpenInBrowser leaves the started process in a shared list, which Poll goes through to collect
 * those that have ended and to call back about failures.
 */
#include "engine/app/desktop.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/assets/data_files.h"
#include "engine/base/log.h"

extern char** environ;

namespace {

constexpr int FONT_SIZE = 24;
constexpr int TEXT_WIDTH = 640;
constexpr int MARGIN = 32;
constexpr SDL_Color INK{0x3a, 0x24, 0x33, 0xff};
constexpr SDL_Color PAPER{0xf8, 0xeb, 0xcb, 0xff};

// An opener still running by then has handed the address to a browser, which may keep it waiting for as long as
// the browser stays open.
constexpr std::chrono::seconds OPENER_ANSWERS_WITHIN{8};

struct Opener {
    pid_t pid;
    std::chrono::steady_clock::time_point deadline;
    std::function<void()> failed;  // emptied at the deadline
};

// An entry stays until its process has been collected, even after its deadline; dropped earlier,
// the ended child would remain a zombie.
std::vector<Opener> openers;

// unique_ptr skips the deleter for null, so a font, surface or window that could not be made needs
// no cleanup.
template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

bool HasScreen() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    // These drivers start without an error but put nothing on a screen, so the player could
    // neither read the box nor close it.
    return driver != "offscreen" && driver != "dummy";
}

Owned<SDL_Surface> RenderText(const std::string& text) {
    if (!TTF_WasInit()) TTF_Init();
    const Owned<TTF_Font> font(TTF_OpenFont(DataFiles::PathOf("fonts/Dosis-Bold.otf").c_str(), FONT_SIZE),
                               TTF_CloseFont);
    return {font ? TTF_RenderUTF8_Blended_Wrapped(font.get(), text.c_str(), INK, TEXT_WIDTH) : nullptr,
            SDL_FreeSurface};
}

bool Dismisses(const SDL_Event& event) {
    return event.type == SDL_QUIT || event.type == SDL_KEYDOWN || event.type == SDL_MOUSEBUTTONDOWN;
}

// SDL's own message box needs X11 bitmap fonts or a helper program, and not every desktop has either.
bool ShowOwnBox(const char* title, const std::string& message) {
    const auto text = RenderText(fmt::format("{}.\n\n{}\n\nClick or press a key to close.", title, message));
    if (!text) return false;
    // Text 600 pixels wide gives a window of 600 + 2 * 32 = 664.
    const Owned<SDL_Window> window(SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                                    text->w + 2 * MARGIN, text->h + 2 * MARGIN, 0),
                                   SDL_DestroyWindow);
    if (!window) return false;

    SDL_Event event;
    // Painted again after every event, so a window that was covered gets its picture back; a
    // failed wait also ends the loop.
    do {
        SDL_Surface* paper = SDL_GetWindowSurface(window.get());
        if (!paper) return false;
        SDL_Rect place{MARGIN, MARGIN, 0, 0};
        SDL_FillRect(paper, nullptr, SDL_MapRGB(paper->format, PAPER.r, PAPER.g, PAPER.b));
        SDL_BlitSurface(text.get(), nullptr, paper, &place);
        SDL_UpdateWindowSurface(window.get());
    } while (SDL_WaitEvent(&event) && !Dismisses(event));
    return true;
}

}  // namespace

void Desktop::ShowError(const char* title, const std::string& message) {
    // No frame loop is left to notice these, so they must end the process by themselves again.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, SIG_DFL);
    if (HasScreen() && !ShowOwnBox(title, message)) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, message.c_str(), nullptr);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Desktop::OpenInBrowser(const std::string& address, std::function<void()> failed) {
    // The argument array takes pointers to writable characters, hence the local copies.
    std::string program = "xdg-open", text = address;
    char* arguments[] = {program.data(), text.data(), nullptr};
    pid_t pid = 0;
    if (const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, arguments, environ); error != 0) {
        Log::Warning("Desktop - The browser did not open: {}", std::strerror(error));
        return failed();
    }
    openers.push_back({pid, std::chrono::steady_clock::now() + OPENER_ANSWERS_WITHIN, std::move(failed)});
}

void Desktop::Poll() {
    const auto now = std::chrono::steady_clock::now();
    std::vector<std::function<void()>> failures;
    std::erase_if(openers, [&](Opener& opener) {
        int status = 0;
        const pid_t ended = waitpid(opener.pid, &status, WNOHANG);
        if (ended == 0) {
            // An opener that fails after 5 seconds still reaches the caller; one that fails after
            // 20 has lost its callback here and is only logged.
            if (now >= opener.deadline) opener.failed = nullptr;
            return false;
        }
        // waitpid gives -1 on an error, which counts as not opened, as do a death by signal and a
        // nonzero exit code.
        const bool opened = ended == opener.pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!opened) Log::Warning("Desktop - The browser did not open: the opener ended with {}", status);
        if (!opened && opener.failed) failures.push_back(std::move(opener.failed));
        return true;
    });
    // Called only once the list is settled: a callback that opens another address adds to openers,
    // which would upset the erase_if still walking it.
    for (const auto& failed : failures) failed();
}
