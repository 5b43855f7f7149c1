/*
 * Steps the scene by hand in place of a frame loop, with one constant frame length and no waiting
 * for real time.
 */
#include "engine/app/headless.h"

#include <cmath>

#include "engine/app/application.h"
#include "engine/render/display.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"

void Headless::Step() {
    Scene::Step(Application::FRAME_SECONDS);
}

void Headless::Run(double seconds) {
    // Rounded to whole steps: 0.1 seconds makes 6, where a quotient just below 6 would be cut to
    // 5.
    for (auto left = std::llround(seconds / Application::FRAME_SECONDS); left > 0; --left) {
        if (Application::quitRequested()) return;
        Step();
    }
}

void Headless::Away(double seconds) {
    Application::SetPaused(true);
    Clock::Advance(seconds);
    Application::SetPaused(false);
}

int Headless::Screenshot(const std::filesystem::path& file) {
    Display::Offscreen().SavePng(file, Renderer::DrawScene);
    return Display::Offscreen().drawCalls();
}
