/*
 * Keeps the flags for pause, quit and restart, and passes pause changes on to listeners. Quit,
 * restart and stop signals only set flags, which whoever drives the frames has to poll.
 */
#include "engine/app/application.h"

#include <csignal>

namespace {

bool isPaused = false;
bool wantsToQuit = false;
bool wantsToRestart = false;

// A signal handler may write little else than this type, so it does no more than set it.
volatile std::sig_atomic_t stopSignal = 0;

const OnRestart reset{[] {
    isPaused = wantsToQuit = wantsToRestart = false;
    stopSignal = 0;
}};

}  // namespace

const char* const Application::version = MARROWFEN_VERSION;

void Application::SetPaused(bool paused) {
    // Told twice, every listener would pause or resume twice: the save flushed and copied again, the countdowns
    // restarted again.
    if (paused == isPaused) return;
    // Stored before the events are raised, so a listener that asks paused() gets the new state.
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

void Application::CatchStopSignals() {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, [](int) { stopSignal = 1; });
}

bool Application::stopSignalled() {
    return stopSignal != 0;
}
