#include "engine/app/application.h"

#include "engine/app/raw_input.h"
#include "engine/scene/scene.h"

namespace {

bool isPaused = false;
bool wantsToQuit = false;

const OnRestart reset{[] { isPaused = wantsToQuit = false; }};

}  // namespace

void Application::Handle(const RawInput&) {}

void Application::Step(double seconds) {
    beginFrameEvent.Raise(seconds);
    Scene::Step(seconds);
    endFrameEvent.Raise();
}

void Application::SetPaused(bool paused) {
    if (paused == isPaused) return;
    isPaused = paused;
    pauseEvent.Raise(paused);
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
