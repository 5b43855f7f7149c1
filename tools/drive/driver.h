#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/game.h"
#include "engine/base/geometry.h"

// Something that a player could not have done, or that did not turn out as expected.
class DriveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct DriveOptions {
    GameOptions game;  // Without a save folder, the driver uses a fresh one and removes it afterwards.
    std::string locale;
    std::string layout;  // Shown alone, in place of the game's first scene.
    // A fresh save as a new player finds it: the panels that open by themselves at a start are left to do so.
    bool asNewPlayer = false;
};

// The hands of a player on a game without a display. The game starts with the first thing that needs a frame.
class Driver {
public:
    explicit Driver(DriveOptions options);
    ~Driver();

    // Only before the first frame of a run.
    void SetSaved(std::string_view key, std::string_view value);
    void SetRemote(std::string_view key, std::string_view value);

    std::string Saved(std::string_view key);
    const std::filesystem::path& saveFolder() const { return m_options.game.saveDir; }
    void SetNetwork(bool reachable);

    void Start();
    void Wait(double seconds);
    // Whether the condition came to hold in time.
    bool WaitUntil(const std::function<bool()>& condition, double seconds);
    void Away(double seconds);

    // Where to put the finger for "X,Y" or a target of Screen::Find. Throws for one that is hidden or covered.
    Vec2 Locate(std::string_view target);
    // Scrolls the lists around a target until it is in view.
    void Reveal(std::string_view target);

    void Tap(Vec2 point);
    void Hold(Vec2 point, double seconds);
    void Drag(Vec2 from, Vec2 offset);
    void Type(std::string_view text);
    void Back();

    // Ends the run cleanly; the second then opens the same save again, after that long away.
    void Quit();
    void Restart(double awaySeconds = 0);
    [[noreturn]] void Kill();

private:
    void RequireRunning() const;
    void RequireUnstarted() const;
    void RemoveOwnFolder();

    DriveOptions m_options;
    bool m_ownsFolder = false;
    std::optional<Game> m_game;
    bool m_started = false;
};
