/*
 * Plays the monkey in rounds, each with its own seed, save folder and child, so a fault ends one
 * round and the next still runs. A round prepares a save from its seed, starts the game over it
 * and alternates bursts of acts with checks and a return to the main screen. Sightings and the tap
 * count run through all rounds and feed the closing report.
 */
#include <fmt/format.h>

#include <fstream>

#include "drive/faults/checkup.h"
#include "drive/faults/isolation.h"
#include "drive/faults/monkey.h"
#include "drive/faults/rich_save.h"
#include "drive/faults/searches.h"
#include "drive/faults/sightings.h"
#include "engine/assets/data_node.h"
#include "platform/local/save_file.h"

namespace {

enum class Start { Fresh, Rich, Midway };

// A round's seed alone decides how it starts, so that any round can be played again by itself.
Start StartOf(uint64_t seed) {
    // Of seeds 0 to 7, 1 and 5 start fresh, 3 midway and the other five rich.
    return seed % 4 == 1 ? Start::Fresh : seed % 8 == 3 ? Start::Midway : Start::Rich;
}

void PrepareSave(const DriveOptions& drive, RandomGenerator& random) {
    const Start start = StartOf(*drive.game.seed);
    if (start == Start::Fresh) return;

    Driver driver(drive);
    if (start == Start::Rich) return MakeRich(driver, random.Next());
    driver.SetSaved("total-quest-completed", std::to_string(random.Range(3, 60)));
    driver.SetSaved("total-gem", std::to_string(random.Range(0, 9000)));
}

void PlayRound(const DriveOptions& drive, int taps, int& tapsDone, Sightings& sightings) {
    RandomGenerator random(*drive.game.seed);
    // Draws from the same generator as the monkey's seed below, so one more or one fewer draw in
    // there changes the whole round for that seed.
    PrepareSave(drive, random);
    // Now and then a new player meets the notice of a damaged save first.
    if (*drive.game.seed % 16 == 5) {
        // Such a seed, 5 or 21 say, also gives 1 modulo 4, so the start is fresh and no prepared
        // save is overwritten.
        std::filesystem::create_directories(drive.game.saveDir);
        std::ofstream(drive.game.saveDir / SaveFile::FILE_NAME) << "not a save";
    }

    Driver driver(drive);
    Monkey monkey(driver, random.Next(), &sightings);
    driver.Start();
    while (taps > 0) {
        // The count rises after an act returns, so a fault in the first act is reported as tap 0.
        for (int left = std::min(taps, random.Range(20, 200)); left > 0; --left, --taps, ++tapsDone) monkey.Act();
        Checkup::RequireSoundBalances();
        monkey.ReturnToMainScreen();
        Checkup::RequireBattleToGoOn();
    }
    driver.Quit();
}

void List(std::string_view title, const std::vector<std::string>& names) {
    if (!names.empty()) fmt::print("{} ({}): {}\n", title, names.size(), fmt::join(names, " "));
}

}  // namespace

bool RunMonkey(const DriveOptions& drive, const MonkeyOptions& options) {
    DataNode::KeepParsedFiles();
    Sightings sightings;
    // Shared memory, so that the child's counting shows here even after a fault.
    int& tapsDone = *static_cast<int*>(MapSharedMemory(sizeof(int)));
    int faults = 0;

    uint64_t seed = *drive.game.seed;
    // With 2500 taps and 1000 a round, three rounds play 1000, 1000 and 500 on consecutive seeds.
    for (int left = options.taps; left > 0; left -= options.roundTaps, ++seed) {
        const ScratchFolder scratch;
        DriveOptions round = WithSaveIn(drive, scratch / "save");
        round.game.seed = seed;
        const int before = tapsDone;
        Child child([&] { PlayRound(round, std::min(left, options.roundTaps), tapsDone, sightings); });
        if (const auto fault = child.Join()) {
            fmt::print("fault: seed {}, tap {}: {}\n", seed, tapsDone - before, *fault);
            ++faults;
        }
    }

    if (options.listsGaps) {
        List("controls never pressed", sightings.ControlsNeverPressed());
        List("figures and effects never seen", sightings.OtherLayoutsNeverSeen());
    }
    List("screens never seen", sightings.ScreensNeverSeen());
    fmt::print("taps={} layouts_seen={} faults={}\n", tapsDone, sightings.layoutsSeen(), faults);
    // Gaps in what was seen are only printed and don't fail the run.
    return faults == 0;
}
