#include "engine/app/application.h"

namespace {

bool isPaused = false;
bool wantsToQuit = false;
bool wantsToRestart = false;

const OnRestart reset{[] { isPaused = wantsToQuit = wantsToRestart = false; }};

}  // namespace

void Application::SetPaused(bool paused) {
    if (paused == isPaused) return;
    isPaused = paused;
    pauseEvent.Raise(paused);
    if (paused) suspendEvent.Raise();
}

bool Application::paused() {
    return isPaused;
}

void Application::Quit() {
    wantsToQuit = true;
}

bool Application::quitRequested() {
    return wantsToQuit;
}

void Application::Restart() {
    wantsToQuit = wantsToRestart = true;
}

bool Application::restartRequested() {
    return wantsToRestart;
}
