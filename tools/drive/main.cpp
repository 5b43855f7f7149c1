/*
 * Reads the command line and runs one subcommand: a script, the bot, the data check, the gallery
 * or one of the fault commands. Options common to them are gathered first, then checked and
 * applied to the drive options, the locale and the picture size before the chosen command starts.
 * Each command answers with a bool, which becomes the exit code.
 */
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>

#include "drive/bot/bot.h"
#include "drive/driver.h"
#include "drive/faults/fault_commands.h"
#include "drive/gallery.h"
#include "drive/script.h"
#include "engine/assets/data_check.h"
#include "engine/base/strings.h"
#include "engine/localization/localization.h"
#include "engine/render/display.h"

namespace {

bool PlayScript(const std::string& file, const DriveOptions& options) {
    std::ifstream script;
    if (file != "-") script.open(file);
    // For "-" the file stream stays unopened and standard input is read instead. The check comes
    // before the driver is made, so an unreadable path fails before a game starts.
    if (file != "-" && !script) throw DriveError(fmt::format("{} cannot be read", file));
    Driver driver(options);
    return RunScript(file == "-" ? std::cin : script, driver);
}

// The bot begins as a new player, greeted by whatever opens by itself.
bool PlayBot(const BotOptions& botOptions, DriveOptions options) {
    // The options were taken by value, so this setting does not reach the caller's copy.
    options.asNewPlayer = true;
    Driver driver(options);
    return RunBot(driver, botOptions);
}

bool CheckData() {
    const std::vector<std::string> problems = DataCheck::Run();
    for (const std::string& problem : problems) fmt::print("{}\n", problem);
    // The count is printed even when it is zero, so the output always ends with this line.
    fmt::print("problems={}\n", problems.size());
    return problems.empty();
}

}  // namespace

int main(int argc, char** argv) {
    DriveOptions options;
    uint64_t seed = 1;
    std::string now = "2027-01-04T12:00:00Z";
    std::string path, filter, window;

    CLI::App arguments("Plays Marrowfen without a display.", "marrowfen-drive");
    // Exactly one subcommand must be given. Fallthrough lets the shared options follow its name,
    // as in "bot --seed 7"; subcommands inherit the setting when they are added, so it has to come
    // before them.
    arguments.require_subcommand(1)->fallthrough();
    arguments.add_option("--save-dir", options.game.saveDir, "Where progress is kept (default: a temporary folder)");
    arguments.add_option("--cloud-dir", options.game.cloudDir, "The folder that serves as the cloud save");
    arguments.add_option("--seed", seed, "Seeds every random generator")->capture_default_str();
    arguments.add_option("--now", now, "The time at the first frame")->capture_default_str();
    arguments.add_option("--locale", options.locale, "The language, such as es");
    arguments.add_option("--window", window, "Pictures show a window of this size, such as 1920x1080");

    CLI::App* script = arguments.add_subcommand("script", "Play a script, one command a line");
    // The gallery's DIR is stored in the same variable, which works because only one subcommand
    // can be given.
    script->add_option("FILE", path, "The script; - is standard input")->required();
    script->add_option("--layout", options.layout, "Play on this layout alone instead of the game");
    BotOptions botOptions;
    CLI::App* bot = arguments.add_subcommand("bot", "Play as a sensible player would, and report the pacing");
    bot->add_option("--minutes", botOptions.minutes, "How long to play")->check(CLI::Range(1, 1'000'000));
    bot->add_flag("--videos", botOptions.videos, "Watch the videos that speed the battle up");
    bot->add_flag("--every-stage", botOptions.everyStage, "Print the hero's figures at each new stage");
    CLI::App* check = arguments.add_subcommand("check-data", "Load all data and report every broken reference");
    CLI::App* gallery = arguments.add_subcommand("gallery", "Picture the layouts, sprites and skeletons");
    gallery->add_option("DIR", path, "Where the pictures go")->required();
    gallery->add_option("FILTER", filter, "Only those whose name contains this");
    bool unseen = false;
    gallery->add_flag("--unseen", unseen, "List the screens of the game that the tour never shows, and fail if any");
    // Adds its own subcommands to the parser, so it must be built before the arguments are parsed.
    FaultCommands faults(arguments);
    // On a parse error or a request for help, this macro prints the message and returns from main
    // with the parser's exit code.
    CLI11_PARSE(arguments, argc, argv);

    try {
        options.game.seed = seed;
        options.game.now = DateTime::Parse(now, "yyyy-MM-ddTHH:mm:ssZ");
        // A time that does not fit the pattern leaves the value empty, which is caught here before
        // any game is made.
        if (!options.game.now) throw DriveError("--now must be written like 2027-01-04T12:00:00Z");
        // Without --locale nothing is set. An unknown code is noticed because SetLocale then
        // returns false.
        if (!options.locale.empty() && !Localization::SetLocale(Localization::IndexOf(options.locale))) {
            throw DriveError(fmt::format("there is no locale \"{}\"", options.locale));
        }

        if (!window.empty()) {
            glm::ivec2 size{0, 0};
            const std::vector<std::string_view> sides = SplitWords(window, "x");
            // The number of parts is tested first, so that sides[0] and sides[1] exist when they
            // are read. "1920x1080" gives two parts and passes; "1920" gives one, and "0x1080" has
            // a width below 1, so both are refused.
            if (sides.size() != 2 || !ParseText(sides[0], size.x) || !ParseText(sides[1], size.y) || size.x < 1 ||
                size.y < 1) {
                throw DriveError("--window must be written like 1920x1080");
            }
            Display::Offscreen().SetPictureSize(size);
        }

        bool succeeded = false;
        // A subcommand converts to true when it was given on the command line, so just one of
        // these lines runs.
        if (*script) succeeded = PlayScript(path, options);
        if (*bot) succeeded = PlayBot(botOptions, options);
        if (*check) succeeded = CheckData();
        if (*gallery) succeeded = WriteGallery(path, filter, unseen);
        if (faults.chosen()) succeeded = faults.Run(options);
        // Exit code 1 stands both for a command that reported failure and for an exception; only
        // the latter prints the message below.
        return succeeded ? 0 : 1;
    } catch (const std::exception& error) {
        fmt::print(stderr, "marrowfen-drive: {}\n", error.what());
        return 1;
    }
}
