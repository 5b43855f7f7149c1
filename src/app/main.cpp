#include <fmt/format.h>

#include <CLI/CLI.hpp>

#include "app/game.h"
#include "engine/app/desktop.h"
#include "engine/app/window.h"
#include "engine/audio/audio.h"
#include "platform/device.h"
#include "platform/platform.h"

namespace {

void Play(GameOptions options) {
    Window window("Marrowfen", "app/icon");
    if (options.saveDir.empty()) options.saveDir = Platform::DefaultSaveDir();

    Game game(options);
    Platform::Get().device->browser = Desktop::OpenInBrowser;
    const Audio::Output speakers;
    game.Start();
    window.Run();
    game.Quit();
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

    try {
        Play(options);
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "marrowfen: {}\n", error.what());
        Desktop::ShowError("Marrowfen cannot go on", error.what());
        return 1;
    }
}
