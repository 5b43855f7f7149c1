#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "core/config_loader.h"
#include "core/main_model.h"
#include "core/save/save_service.h"
#include "drive/faults/checkup.h"
#include "drive/faults/isolation.h"
#include "drive/faults/monkey.h"
#include "drive/faults/rich_save.h"
#include "drive/faults/searches.h"
#include "drive/screen.h"
#include "engine/assets/data_node.h"
#include "engine/base/log.h"
#include "platform/local/save_file.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

// These stand for the player's progress. They lie far apart in the file, and are the same in the save and its copy.
constexpr const char* PROOF_KEYS[] = {DataKey::COLLECTED_EQUIPPABLE_AMOUNT, "ring-datas", DataKey::TOTAL_GEM};

void Truncate(const fs::path& file, RandomGenerator& random) {
    fs::resize_file(file, random.Value() < 0.2 ? 0 : random.Next() % fs::file_size(file));
}

// From a stray byte to the whole file.
void Garble(const fs::path& file, RandomGenerator& random) {
    const size_t size = fs::file_size(file);
    const size_t length = std::min(size, size_t{1} << random.Range(0, 20));
    std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
    stream.seekp(random.Next() % (size - length + 1));
    for (size_t i = 0; i < length; ++i) stream.put(static_cast<char>(random.Next()));
}

// Bytes garbled inside one value leave a sound database, and so can cost that value.
void PlayOn(Driver& driver, const TextMap& proof, int mayLose = 0) {
    for (const auto& [key, text] : proof) {
        if (driver.Saved(key) != text && --mayLose < 0) throw DriveError(fmt::format("{} is not what it was", key));
    }
    Monkey(driver, 1).ReturnToMainScreen();
    Checkup::RequireBattleToGoOn();
}

void StartAndPlay(Driver& driver, const TextMap& proof, int mayLose = 0) {
    Checkup::Boot(driver);
    PlayOn(driver, proof, mayLose);
}

// The game must play on, say that it cannot save, and catch up as soon as it can.
void PlayWithoutWriting(const DriveOptions& drive, const fs::path& locked, const TextMap& proof) {
    SetWritable(locked, false);
    GiveUpRootsRightToWrite();
    if (std::ofstream(locked / "probe")) throw DriveError("The folder could not be made unwritable");
    {
        Driver driver(drive);
        Checkup::Boot(driver);
        if (!Checkup::Await([] { return !Screen::Find("save-notice/ok").empty(); }, 5)) {
            throw DriveError("The player is not told");
        }
        StartAndPlay(driver, proof);
        MainModel::totalGem.Set(4321);
        SetWritable(locked, true);
        driver.Wait(2);
    }
    if (Driver(drive).Saved(DataKey::TOTAL_GEM) != "4321") throw DriveError("The save did not catch up");
}

// As when the player's disk is mounted after the start: the new game must not be written into the old one.
void MeetALateSave(const DriveOptions& drive, const fs::path& lateSave, const TextMap& proof) {
    SetWritable(drive.game.saveDir, false);
    GiveUpRootsRightToWrite();
    {
        Driver driver(drive);
        Checkup::Boot(driver);
        MainModel::totalGem.Set(1);
        SetWritable(drive.game.saveDir, true);
        fs::copy(lateSave, drive.game.saveDir, fs::copy_options::recursive);
        driver.Wait(2);
        driver.Quit();
    }
    Driver driver(drive);
    StartAndPlay(driver, proof);
}

// Keys of no feature, which play leaves alone.
constexpr const char* MARKER = "damage-files-marker";
constexpr const char* LATER_MARKER = "damage-files-later-marker";
// As a purchase leaves it: in the log and in both copies, and not yet in the file itself.
constexpr const char* PAID_MARKER = "damage-files-paid-marker";

bool IsToldOfFailure() {
    return !Screen::Find("save-notice/ok").empty();
}

// A log that a power loss left emptied, cut or garbled: the start must go on from the copies and say so.
void LoseTheLog(const DriveOptions& drive, const TextMap& proof, const std::string& paid) {
    Driver driver(drive);
    Checkup::Boot(driver);
    if (!Checkup::Await(IsToldOfFailure, 5)) throw DriveError("The player is not told that the save went back");
    if (driver.Saved(PAID_MARKER) != paid) throw DriveError("What the log and the copies held is lost");
    PlayOn(driver, proof);
}

// Fills the disk until no more than this is left.
void LeaveRoom(const fs::path& disk, std::uintmax_t bytes) {
    const std::string block(4096, 'f');
    std::ofstream filler(disk / "filler", std::ios::app | std::ios::binary);
    while (fs::space(disk).available > bytes && filler.write(block.data(), block.size())) filler.flush();
}

// The copy of the save must not take the room that the save needs; once the disk is full, the player is told, and
// once there is room again, the notice goes and the save catches up.
void PlayOnANearlyFullDisk(const DriveOptions& drive, const fs::path& disk, const TextMap& proof) {
    const fs::path save = drive.game.saveDir;
    // Room for the log of some play, but not for a copy.
    LeaveRoom(disk, fs::file_size(save / "save.db") * 9 / 10);
    {
        Driver driver(drive);
        StartAndPlay(driver, proof);
        if (fs::exists(save / "save-last-good.db.new")) throw DriveError("A part of a copy takes the disk");
        MainModel::totalGem.Set(4321);
        driver.Wait(1);
        if (Platform::Get().preferences->isFailing()) throw DriveError("The copy cost the save its room");

        LeaveRoom(disk, 0);
        MainModel::totalGem.Set(4322);
        if (!Checkup::Await(IsToldOfFailure, 5)) throw DriveError("The player is not told of a full disk");
        fs::remove(disk / "filler");
        driver.Wait(2);
        if (IsToldOfFailure()) throw DriveError("The notice outlasts the failure");
        driver.Quit();
    }
    if (Driver(drive).Saved(DataKey::TOTAL_GEM) != "4322") throw DriveError("The save did not catch up");
}

// A long play on a disk that has room for the save and little more: what the play writes must reach the disk, every
// frame of it, and the last of it must be there at the next start.
void PlayLongWithLittleRoom(const DriveOptions& drive, const fs::path& disk, const TextMap& proof) {
    constexpr int FRAMES = 900;
    LeaveRoom(disk, SaveFile::ROOM_FOR_THE_SAVE);
    {
        Driver driver(drive);
        StartAndPlay(driver, proof);
        for (int frame = 1; frame <= FRAMES; ++frame) {
            ConfigLoader::instance().cloudSave().SetValue(fmt::format("{}-{}", MARKER, frame), "kept");
            MainModel::totalGem.Set(frame);
            driver.Wait(1.0 / 60);
            if (Platform::Get().preferences->isFailing()) {
                throw DriveError(fmt::format("The save stopped at frame {} with room for it", frame));
            }
        }
        driver.Quit();
    }
    Driver driver(drive);
    if (driver.Saved(DataKey::TOTAL_GEM) != std::to_string(FRAMES) ||
        driver.Saved(fmt::format("{}-{}", MARKER, FRAMES)) != "kept") {
        throw DriveError("The save lost what was played");
    }
}

// Removed, or replaced by another save with a log of its own: the game must write all of its save there anew.
void LoseTheFolderInPlay(const DriveOptions& drive, const std::function<void()>& loseIt, const TextMap& proof) {
    {
        Driver driver(drive);
        StartAndPlay(driver, proof);
        ConfigLoader::instance().cloudSave().SetValue(MARKER, "before the loss");
        driver.Wait(0.5);
        loseIt();
        ConfigLoader::instance().cloudSave().SetValue(LATER_MARKER, "after the loss");
        driver.Wait(1);
        if (IsToldOfFailure()) throw DriveError("The player is told of a failure that was mended");
        driver.Quit();
    }
    Driver driver(drive);
    if (driver.Saved(MARKER) != "before the loss" || driver.Saved(LATER_MARKER) != "after the loss") {
        throw DriveError("The save written anew lacks what was played");
    }
    StartAndPlay(driver, proof);
}

// Where no folder can be made, the player is told, and the save catches up once it can.
void LoseTheFolderForGood(const DriveOptions& drive, const TextMap& proof) {
    const fs::path save = drive.game.saveDir;
    {
        Driver driver(drive);
        StartAndPlay(driver, proof);
        fs::remove_all(save);
        std::ofstream(save) << "a file where the folder was";
        MainModel::totalGem.Set(4321);
        if (!Checkup::Await(IsToldOfFailure, 5)) throw DriveError("The player is not told of a lost folder");
        fs::remove(save);
        driver.Wait(2);
        if (IsToldOfFailure()) throw DriveError("The notice outlasts the failure");
        driver.Quit();
    }
    if (Driver(drive).Saved(DataKey::TOTAL_GEM) != "4321") throw DriveError("The save did not catch up");
}

// Whether the save's file holds the marker without its log.
bool FileAloneHolds(const fs::path& folder, const std::string& paid) {
    const TemporaryFolder alone;
    fs::copy_file(folder / SaveFile::FILE_NAME, alone / SaveFile::FILE_NAME);
    return SaveFile(alone.path()).ReadAll()[fmt::format("cloud-save-{}", PAID_MARKER)] == paid;
}

// "quit" is what a clean end leaves; "killed" still has its last changes in the log, and "paid" has the marker there
// and in both copies.
TextMap PrepareSaves(const DriveOptions& drive, const ScratchFolder& scratch, std::string& paid) {
    Driver driver(WithSaveIn(drive, scratch / "quit"));
    MakeRich(driver, *drive.game.seed);
    driver.Restart();
    Checkup::Boot(driver);
    driver.Wait(1);
    scratch.Copy("quit", "killed");
    TextMap proof;
    for (const char* key : PROOF_KEYS) proof[key] = driver.Saved(key);
    // The log is played into the file now and then; the commit that does it leaves nothing that only the log holds.
    for (int round = 1; round == 1 || FileAloneHolds(scratch / "paid", paid); ++round) {
        if (round > 10) throw DriveError("Every commit of the marker was played into the file at once");
        paid = fmt::format("paid {}", round);
        ConfigLoader::instance().cloudSave().SetValue(PAID_MARKER, paid);
        Platform::Get().preferences->KeepEveryCopy();
        driver.Wait(1.0 / 60);
        scratch.Copy("quit", "paid");
    }
    driver.Quit();
    return proof;
}

}  // namespace

bool SweepFiles(const DriveOptions& options, int rounds) {
    DataNode::KeepParsedFiles();
    const ScratchFolder scratch;
    std::string paid;
    const TextMap proof = PrepareSaves(options, scratch, paid);
    const fs::path save = scratch / "save";
    const DriveOptions drive = WithSaveIn(options, save);
    RandomGenerator random(*options.game.seed);
    Log::SetSink([](Log::Level, std::string_view) {});

    int runs = 0, faults = 0;
    const auto attempt = [&](const std::string& what, const std::function<void()>& work) {
        const auto fault = Child(work).Join();
        if (fs::is_directory(save)) SetWritable(save, true);
        if (fault) fmt::print("fault: run {}, {}: {}\n", runs, what, *fault);
        faults += fault.has_value();
        ++runs;
    };

    for (const char* ending : {"quit", "killed"}) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(scratch / ending)) {
            if (!entry.is_regular_file() || entry.file_size() == 0) continue;
            files.push_back(entry.path().lexically_relative(scratch / ending));
        }
        std::ranges::sort(files);
        for (const fs::path& file : files) {
            for (int round = 0; round < 2 * rounds; ++round) {
                scratch.Copy(ending, "save");
                const bool garbles = round % 2 == 1;
                (garbles ? Garble : Truncate)(save / file, random);
                attempt(fmt::format("{}, {} {}", ending, garbles ? "garbled" : "truncated", file.string()), [&] {
                    Driver driver(drive);
                    StartAndPlay(driver, proof, garbles ? 1 : 0);
                });
            }
        }
        scratch.Copy(ending, "save");
        attempt(fmt::format("{}, unwritable", ending), [&] { PlayWithoutWriting(drive, save, proof); });
    }

    const std::pair<const char*, std::function<void(const fs::path&)>> logLosses[] = {
        {"emptied", [](const fs::path& log) { fs::resize_file(log, 0); }},
        {"cut to its header", [](const fs::path& log) { fs::resize_file(log, 32); }},
        {"with a byte changed at 40",
         [](const fs::path& log) {
             std::fstream file(log, std::ios::in | std::ios::out | std::ios::binary);
             file.seekg(40);
             const char byte = static_cast<char>(file.get() ^ 1);
             file.seekp(40);
             file.put(byte);
         }},
    };
    for (const auto& [what, loseIt] : logLosses) {
        scratch.Copy("paid", "save");
        loseIt(save / "save.db-wal");
        attempt(fmt::format("paid, the log {}", what), [&] { LoseTheLog(drive, proof, paid); });
    }

    // What another program or the player leaves at the save's own names. The game runs as a player's does, without
    // root's rights, and a journal that holds the start must not hold it for long.
    const std::pair<const char*, std::function<void()>> strangers[] = {
        {"the save unreadable", [&] { fs::permissions(save / "save.db", fs::perms::none); }},
        {"the save a link to itself",
         [&] {
             fs::remove(save / "save.db");
             fs::create_symlink("save.db", save / "save.db");
         }},
        {"the save garbled beside a folder at its draft's name",
         [&] {
             std::ofstream(save / "save.db") << "garbled";
             fs::create_directories(save / "save.db.new/kept");
         }},
        {"the journal a named pipe",
         [&] {
             fs::remove(save / "services.log");
             mkfifo((save / "services.log").c_str(), 0644);
         }},
    };
    for (const auto& [what, place] : strangers) {
        scratch.Copy("quit", "save");
        place();
        attempt(fmt::format("quit, {}", what), [&] {
            GiveUpRootsRightToRead();
            alarm(120);
            Driver driver(drive);
            StartAndPlay(driver, proof);
        });
    }

    for (const fs::path& folder : {save, save / "yet-to-make"}) {
        fs::remove_all(save);
        fs::create_directory(save);
        attempt(fmt::format("first start in {}, unwritable", folder.filename().string()),
                [&] { PlayWithoutWriting(WithSaveIn(options, folder), save, {}); });
    }
    fs::remove_all(save);
    fs::create_directory(save);
    attempt("a save that comes late", [&] { MeetALateSave(drive, scratch / "quit", proof); });

    const std::pair<const char*, std::function<void()>> losses[] = {
        {"removed", [&] { fs::remove_all(save); }},
        {"replaced by another save",
         [&] {
             fs::rename(save, scratch / "away");
             scratch.Copy("killed", "save");
         }},
    };
    for (const auto& [what, loseIt] : losses) {
        scratch.Copy("quit", "save");
        attempt(fmt::format("the folder {} in play", what), [&] { LoseTheFolderInPlay(drive, loseIt, proof); });
        fs::remove_all(scratch / "away");
    }
    scratch.Copy("quit", "save");
    attempt("the folder lost for good in play", [&] { LoseTheFolderForGood(drive, proof); });

    const fs::path disk = scratch / "disk";
    const std::uintmax_t saveSize = fs::file_size(scratch / "quit/save.db");
    if (MountSmallDisk(disk, static_cast<int>((4 * saveSize + 4 * SaveFile::ROOM_FOR_THE_SAVE) >> 10))) {
        fs::copy(scratch / "quit", disk / "save", fs::copy_options::recursive);
        attempt("a nearly full disk", [&] { PlayOnANearlyFullDisk(WithSaveIn(options, disk / "save"), disk, proof); });
        fs::remove_all(disk / "save");
        fs::remove(disk / "filler");
        fs::copy(scratch / "quit", disk / "save", fs::copy_options::recursive);
        attempt("a long play with little room",
                [&] { PlayLongWithLittleRoom(WithSaveIn(options, disk / "save"), disk, proof); });
        UnmountSmallDisk(disk);
    } else {
        fmt::print("skipped: a nearly full disk, since no small disk can be mounted here\n");
    }
    fmt::print("runs={} faults={}\n", runs, faults);
    return faults == 0;
}
