#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "engine/time/date_time.h"

struct GameOptions {
    std::filesystem::path saveDir;  // empty: nothing is written to disk
    std::filesystem::path cloudDir;
    std::filesystem::path remoteFile;
    std::optional<uint64_t> seed;
    std::optional<DateTime> now;  // fixes the clock, which then moves with the frames only
};

// One run of Marrowfen, the same behind a window, a script or a test. Whoever owns it drives the frames.
class Game {
public:
    // Opens the save and the services, which can be prepared before Start. Throws, worded for the player.
    explicit Game(const GameOptions& options);
    // Without Quit before it, this ends the run as a crash would.
    ~Game();

    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Loads the first scene.
    void Start();
    // The clean end: everything is told and saved.
    void Quit();
};
