#include <fmt/format.h>

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <stdexcept>

#include "app/game.h"
#include "engine/app/application.h"
#include "engine/app/desktop.h"
#include "engine/app/window.h"
#include "engine/audio/audio.h"
#include "platform/device.h"
#include "platform/platform.h"

namespace {

// Whether the game asked to be started again.
bool Play(GameOptions options) {
    if (options.saveDir.empty()) options.saveDir = Platform::DefaultSaveDir();
    Window window("Marrowfen", "app/icon", options.saveDir / "window-place.txt");

    Game game(options);
    Platform::Get().device->browser = Desktop::OpenInBrowser;
    const Audio::Output speakers;
    game.Start();
    window.Run();
    game.Quit();
    return Application::restartRequested();
}

// The save is on the disk and the window is gone by now, so the new process finds everything as a fresh start would.
void StartAgain(char** argv) {
    std::fflush(nullptr);
    execv("/proc/self/exe", argv);
    execvp(argv[0], argv);
    // Both starts failed: returning would close the game as a quit does, with no word that it was to come back.
    throw std::runtime_error("the game could not start again by itself; your progress is saved, so start it again");
}

}  // namespace

int main(int argc, char** argv) {
    GameOptions options;
    CLI::App arguments("Marrowfen, an idle battle through a misty fen.", "marrowfen");
    arguments.set_version_flag("--version", "Marrowfen " MARROWFEN_VERSION);
    arguments.add_option("--save-dir", options.saveDir, "Where progress is kept (default: the user's data folder)")
        ->type_name("DIR");
    arguments.add_option("--cloud-dir", options.cloudDir, "The folder that serves as the cloud save")->type_name("DIR");
    arguments.add_option("--remote", options.remoteFile, "JSON laid over the shipped remote values")
        ->check(CLI::ExistingFile)
        ->option_text("FILE");
    CLI11_PARSE(arguments, argc, argv);

    // An error let out of main would end the game without a word of why; it is written and shown before the exit.
    try {
        if (Play(options)) StartAgain(argv);
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "marrowfen: {}\n", error.what());
        Desktop::ShowError("Marrowfen cannot go on", error.what());
        return 1;
    }
}
