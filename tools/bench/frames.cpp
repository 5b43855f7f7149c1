/*
 * Measures the running game: the time of its frames, the cost of drawing over bare SDL calls, the
 * speed of play against real time, and allocations per frame. Each measure makes a BenchGame of
 * its own, calls Enter before it takes any figure, and hands its results to Report. Brief runs
 * take fewer samples against the same limits.
 */
#include <algorithm>

#include "bench/bench_game.h"
#include "bench/figures.h"
#include "bench/geometry_tap.h"
#include "bench/measures.h"
#include "core/game_controller.h"
#include "engine/app/headless.h"
#include "engine/render/display.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "relics/battle/loop_cast_skill.h"
#include "support/allocations.h"

namespace {

using Setting = BenchGame::Setting;

constexpr int FRAMES_A_SECOND = 60;

// The driver paints on threads of its own; reading a pixel waits for them.
void AwaitPainting(SDL_Renderer* renderer) {
    // One pixel is enough, since SDL must carry out all queued drawing before it can answer. The
    // last argument is the length of a row in bytes, here that of the single pixel.
    const SDL_Rect corner{0, 0, 1, 1};
    Uint32 pixel = 0;
    SDL_RenderReadPixels(renderer, &corner, SDL_PIXELFORMAT_ARGB8888, &pixel, sizeof pixel);
}

double TimesRealTime(Setting setting, double seconds) {
    BenchGame game(setting);
    game.Enter();
    // The clock starts after Enter, so starting the game does not count. 60 seconds played in 200
    // ms of processor time give 60 * 1000 / 200 = 300 times real time.
    const double start = ProcessMilliseconds();
    game.Wait(seconds);
    return seconds * 1000 / (ProcessMilliseconds() - start);
}

// The allocations of each frame, from its logic to its draw list.
std::vector<double> Allocations(int frames) {
    const GeometryTap tap;
    // Made before the counting begins, so that its own memory is not counted.
    std::vector<double> counts(frames);
    for (double& count : counts) {
        count = CountAllocations([] {
            Headless::Step();
            Display::Offscreen().Present(Renderer::DrawScene);
        });
    }
    return counts;
}

}  // namespace

void MeasureFight(const BenchOptions& options) {
    BenchGame game(Setting::HeavyFight);
    game.Enter();
    // The result is dropped, so that the first frame after Enter does not weigh on the figures.
    BenchGame::TimeFrame();

    // 20 or 120 seconds of play, which is 1200 or 7200 frames.
    std::vector<double> times((options.brief ? 20 : 120) * FRAMES_A_SECOND);
    int drawCalls = 0;
    for (double& time : times) {
        time = BenchGame::TimeFrame();
        drawCalls = std::max(drawCalls, Display::Offscreen().drawCalls());
    }
    // The only guarded floor here: in a guarded run a mean of 1 ms or more fails it, while the
    // other figures can only miss.
    Report("mean frame", Mean(times), "ms", {Floor::AtMost, 0.5, true});
    Report("99 % of frames", Quantile(times, 0.99), "ms", {Floor::Under, 2});
    Report("longest frame", Quantile(times, 1), "ms");
    Report("most draw calls", drawCalls, "", {Floor::AtMost, 25});
}

void MeasureDrawing(const BenchOptions& options) {
    BenchGame game(Setting::HeavyFight);
    game.Enter();
    game.Wait(2);

    Display& display = Display::Offscreen();
    // One frame's draw calls are recorded here and replayed below. The game is not stepped in
    // between, so both sides of the race draw the same scene.
    std::vector<GeometryTap::Call> calls;
    {
        // The tap lives only in this block, so it is gone before the race begins.
        const GeometryTap tap(&calls);
        display.Present(Renderer::DrawScene);
    }
    // Throws when the frame drew nothing, as there would be nothing to compare.
    SDL_Renderer* renderer = calls.at(0).renderer;
    const auto byTheGame = [&] {
        display.Present(Renderer::DrawScene);
        AwaitPainting(renderer);
    };
    const auto directly = [&] {
        // Clears, presents and waits for the painting as well, so that the two jobs differ only in
        // how the vertices reach SDL.
        SDL_RenderClear(renderer);
        for (const GeometryTap::Call& call : calls) {
            SDL_RenderGeometry(renderer, call.texture, call.vertices.data(), static_cast<int>(call.vertices.size()),
                               call.indices.data(), static_cast<int>(call.indices.size()));
        }
        SDL_RenderPresent(renderer);
        AwaitPainting(renderer);
    };

    // Results come in the order of the jobs, in microseconds. 3600 over 3000 gives 1.2, which
    // still meets the floor.
    const std::vector<double> times = Race({byTheGame, directly}, options.brief ? 5 : 25, 3);
    Report("by the game", times[0] / 1000, "ms");
    Report("the same vertices handed to SDL directly", times[1] / 1000, "ms");
    Report("the one over the other", times[0] / times[1], "x", {Floor::AtMost, 1.2});
}

void MeasurePlay(const BenchOptions& options) {
    const double seconds = options.brief ? 60 : 900;
    // At 300 times real time, the full 900 seconds may take 3 seconds of processor time.
    const Floor floor{Floor::AtLeast, 300};
    Report("a new player, over real time", TimesRealTime(Setting::NewPlayer, seconds), "x", floor);
    Report("the late game", TimesRealTime(Setting::LateGame, seconds), "x", floor);
    Report("the heavy fight without a break", TimesRealTime(Setting::HeavyFight, seconds), "x", floor);
}

void MeasureIdleFrames(const BenchOptions& options) {
    const int frames = (options.brief ? 5 : 30) * FRAMES_A_SECOND;
    BenchGame game(Setting::LateGame);
    game.Enter();
    // This first round is thrown away, so that memory taken once and kept for reuse does not count
    // against the frames measured next.
    Allocations(frames);
    const std::vector<double> inPlay = Allocations(frames);

    // With the battle at a standstill the scene still animates, counts its timers down and is drawn. Worn relics and
    // treasures cast in engine time, a paused battle or not, and every cast is a shot: they are taken off first.
    for (LoopCastSkill* caster : Scene::root().GetAllInChildren<LoopCastSkill>()) caster->node().Destroy();
    GameController::UpdateBattleSpeed(0);
    // Gives what was already under way time to run out before the second of unrecorded frames and
    // the strict count.
    game.Wait(20);
    Allocations(FRAMES_A_SECOND);
    // Quantile at 1 is the largest count, so a single allocation in a single frame misses the
    // floor.
    Report("most allocations in a frame, the battle standing", Quantile(Allocations(frames), 1), "",
           {Floor::AtMost, 0});
    // Uses the counts taken before the battle was stopped: 1710 frames without an allocation out
    // of 1800 make 95 %.
    Report("frames of late play that allocate nothing", 100.0 * std::ranges::count(inPlay, 0) / frames, "%");
}
