#include <SDL.h>
#include <fmt/format.h>
#include <malloc.h>

#include <fstream>

#include "bench/bench_game.h"
#include "bench/figures.h"
#include "bench/measures.h"
#include "bench/screen_tour.h"
#include "engine/app/application.h"
#include "engine/app/headless.h"
#include "engine/app/window.h"
#include "engine/audio/audio.h"
#include "engine/render/renderer.h"
#include "engine/routine/routine.h"
#include "engine/scene/scene.h"

namespace {

using Setting = BenchGame::Setting;
using Ticker = std::chrono::steady_clock;

constexpr int HOURS = 8;
constexpr int PICTURES_AN_HOUR = 30;
constexpr int SETTLING_FRAMES = 1500;

double MillisecondsSince(Ticker::time_point start) {
    return std::chrono::duration<double, std::milli>(Ticker::now() - start).count();
}

// A line of the kernel's account of this process, such as "VmRSS:".
double StatusMegabytes(std::string_view field) {
    std::ifstream status("/proc/self/status");
    double kilobytes = 0;
    for (std::string word; status >> word;) {
        if (word == field && status >> kilobytes) return kilobytes * 1024 / 1e6;
    }
    throw DriveError("the memory in use cannot be read");
}

double HeapMegabytes() {
    const auto heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / 1e6;
}

// The dummy sound device takes its samples in real time, so the music is decoded and mixed as for speakers.
double ShareOfACore(Window& window, double seconds) {
    Routines::Start([](double wait) -> Routine {
        co_await RealSeconds(wait);
        Application::Quit();
    }(seconds));
    const Ticker::time_point start = Ticker::now();
    const double spentBefore = ProcessMilliseconds();
    window.Run();
    return (ProcessMilliseconds() - spentBefore) / MillisecondsSince(start);
}

}  // namespace

void MeasureStart(const BenchOptions& options) {
    Display& display = Display::Offscreen();
    BenchGame game(Setting::NewPlayer);
    const Audio::Output speakers;
    game.Start();
    display.Capture(Renderer::DrawScene);
    Report("launch to the first frame, by the wall clock", MillisecondsSince(options.launched), "ms",
           {Floor::Under, 1000});
    Report("the same in processor time", ProcessMilliseconds(), "ms");

    double loading = 0;
    while (Scene::name() != "scenes/game") {
        const double start = ThreadMilliseconds();
        Headless::Step();
        loading += ThreadMilliseconds() - start;
    }
    Report("tables, save and game scene, behind the splash", loading, "ms");
}

void MeasureMemory(const BenchOptions& options) {
    Display& display = Display::Offscreen();
    for (int frame = 0; frame < 3; ++frame) display.Present([](DrawList&) {});
    const double emptyWindow = StatusMegabytes("VmRSS:");

    const Audio::Output speakers;
    BenchGame game(Setting::LateGame);
    game.Enter();

    const double hourSeconds = options.brief ? 30 : 3600;
    // The window paints into its two buffers by turns, so the short run too paints both before its first reading.
    const int pictures = options.brief ? 2 : PICTURES_AN_HOUR;
    std::vector<double> resident, heap;
    for (int hour = 0; hour < HOURS; ++hour) {
        if (hour == 0 || !options.brief) TourScreens(game, [](std::string_view, double) {});
        for (int picture = 0; picture < pictures; ++picture) {
            game.Wait(hourSeconds / pictures);
            display.Present(Renderer::DrawScene);
        }
        // Long enough for the pictures of closed screens to be let go, as they are when every frame is drawn.
        for (int frame = 0; frame < SETTLING_FRAMES && !options.brief; ++frame) BenchGame::TimeFrame();
        resident.push_back(StatusMegabytes("VmRSS:"));
        heap.push_back(HeapMegabytes());
    }

    const std::string_view span = options.brief ? "half minute" : "hour";
    Report("an empty window", emptyWindow, "MB");
    Report("the game at its peak, above that", StatusMegabytes("VmHWM:") - emptyWindow, "MB", {Floor::AtMost, 150});
    Report(fmt::format("growth from the first to the eighth {}", span), 100 * (resident.back() / resident.front() - 1),
           "%", {Floor::Under, 2});
    Report("growth of the heap in use", heap.back() - heap.front(), "MB");
}

void MeasureMinimised(const BenchOptions& options) {
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Window window("Marrowfen", "app/icon");
    const Audio::Output speakers;
    BenchGame game(Setting::LateGame);
    game.Enter();

    // Without a desktop nothing can be minimised, and the game treats a hidden window alike.
    for (Uint32 id = 1; id < 8; ++id) {
        if (SDL_Window* shown = SDL_GetWindowFromID(id)) SDL_HideWindow(shown);
    }
    Report("share of a core, the late game with sound", 100 * ShareOfACore(window, options.brief ? 4 : 30), "%",
           {Floor::Under, 2});
}
