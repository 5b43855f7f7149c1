#include "engine/app/desktop.h"

#include <SDL.h>

#include <csignal>

#include "engine/base/log.h"
#include "engine/base/strings.h"

namespace {

constexpr size_t LINE_LENGTH = 72;

// The message box does not break lines, and would grow wider than the screen.
std::string Wrapped(const std::string& message) {
    std::string text;
    size_t column = 0;
    for (const std::string_view word : SplitWords(message)) {
        if (column > 0) {
            const bool fits = column + 1 + word.size() <= LINE_LENGTH;
            text += fits ? ' ' : '\n';
            column = fits ? column + 1 : 0;
        }
        text += word;
        column += word.size();
    }
    return text;
}

}  // namespace

void Desktop::ShowError(const char* title, const std::string& message) {
    // No frame loop is left to notice these, so they must end the process by themselves again.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, SIG_DFL);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, Wrapped(message).c_str(), nullptr);
}

void Desktop::OpenInBrowser(const std::string& address) {
    if (SDL_OpenURL(address.c_str()) != 0) Log::Warning("Desktop - The browser did not open: {}", SDL_GetError());
}
