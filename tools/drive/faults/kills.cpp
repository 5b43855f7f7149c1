#include <fmt/format.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "core/main_model.h"
#include "drive/faults/checkup.h"
#include "drive/faults/isolation.h"
#include "drive/faults/monkey.h"
#include "drive/faults/rich_save.h"
#include "drive/faults/searches.h"
#include "engine/app/application.h"
#include "engine/assets/data_node.h"
#include "engine/scene/scene.h"
#include "platform/local/save_file.h"
#include "platform/platform.h"

namespace {

constexpr int LATEST_KILL_FRAME = 250;
constexpr int KILLS_PER_SAVE = 10;
// Of these, the save file is damaged under the running game before the kill.
constexpr int DAMAGES_PER_SAVE = 2;

// What the doomed process leaves behind: a fingerprint of all saved values at the end of each of its frames.
struct Diary {
    std::atomic<int> length;
    // The frame at whose end the game goes to the background and back, which refreshes the copy of the save.
    std::atomic<int> awayAfter;
    size_t states[100'000];
};

Diary* openDiary = nullptr;

size_t Fingerprint() {
    size_t sum = 0;
    for (const std::string& key : SavedStore::keys()) {
        sum += std::hash<std::string>{}(key + "=" + SavedStore::Read<std::string>(key));
    }
    return sum;
}

void NoteState() {
    if (!openDiary || openDiary->length == std::ssize(openDiary->states)) return;
    openDiary->states[openDiary->length] = Fingerprint();
    if (++openDiary->length != openDiary->awayAfter) return;
    Application::SetPaused(true);
    Application::SetPaused(false);
}

// The last phase before the one that writes the save.
const FrameHook note{FramePhase::Layout, NoteState};

// Stray writes over the start of the file and of its log while the game has them open, which the next start must
// notice. Bytes that land inside one value may go unnoticed, since the file has no checksum of its own; damage-files
// tries those.
void Damage(const std::filesystem::path& file, RandomGenerator& random) {
    for (const auto& [suffix, length] : {std::pair{"", 4096}, {"-wal", 32}}) {
        std::fstream stream(std::filesystem::path(file) += suffix, std::ios::in | std::ios::out | std::ios::binary);
        for (int i = 0; i < length && stream; ++i) stream.put(static_cast<char>(random.Next()));
    }
}

struct Holdings {
    double gems = MainModel::totalGem();
    int64_t draws = MainModel::GetSummonItemAmount(SummonType::Gear);
    int64_t copies = 0;

    Holdings() {
        for (const auto& entry : MainModel::collectedEquippableAmount()) copies += entry.second;
    }
};

void OpenSummons(Driver& driver) {
    Checkup::Boot(driver);
    Monkey(driver, 1).ReturnToMainScreen();
    driver.Tap(driver.Locate("nav-summon"));
    Checkup::Await([] { return false; }, 0.5);
}

void BuyPack(Driver& driver, Vec2 button) {
    driver.Tap(button);
    for (int tries = 0; MainModel::hasCustomZonePopupDisplayed && tries < 100; ++tries) {
        driver.Back();
        Scene::Step(0.3);
    }
}

// Buys packs of gear and does nothing else, so that gems and items must keep their ratio.
[[noreturn]] void Shop(Driver& driver) {
    OpenSummons(driver);
    for (const Vec2 button = driver.Locate("gear-banner/big-pack");;) BuyPack(driver, button);
}

[[noreturn]] void Roam(Driver& driver, uint64_t seed) {
    Checkup::Boot(driver);
    for (Monkey monkey(driver, seed);;) monkey.Act();
}

// A new save, as it is before and after the first purchase.
std::pair<Holdings, Holdings> PrepareSave(const DriveOptions& drive, uint64_t seed) {
    std::filesystem::remove_all(drive.game.saveDir);
    Driver driver(drive);
    driver.SetSaved("total-gem", "100000000");
    MakeRich(driver, seed);
    driver.Restart();
    OpenSummons(driver);
    const Holdings before;
    BuyPack(driver, driver.Locate("gear-banner/big-pack"));
    const Holdings after;
    if (after.draws == before.draws) throw DriveError("no pack could be bought");
    driver.Quit();
    return {before, after};
}

void RequireWholePurchases(const Holdings& start, const Holdings& afterOne) {
    const Holdings now;
    const double packs = (start.gems - now.gems) / (start.gems - afterOne.gems);
    const double items = packs * static_cast<double>(afterOne.draws - start.draws);
    if (now.draws - start.draws == items && now.copies - start.copies == items) return;
    throw DriveError(fmt::format("{} gems were spent on {} draws and {} items", start.gems - now.gems,
                                 now.draws - start.draws, now.copies - start.copies));
}

// How many frames before the kill the saved state was still the game's. After damage the game may have had to go
// back to a copy, which must be whole as well.
int RequireStateOfAFrame(const Diary& diary, bool damaged) {
    using enum Platform::SaveRecovery;
    const Platform::SaveRecovery recovery = Platform::Get().saveRecovery;
    if (recovery != None && !(damaged && recovery == FromCopy)) throw DriveError("The save file is damaged");
    const size_t state = Fingerprint();
    for (int age = 0; age < diary.length; ++age) {
        if (diary.states[diary.length - 1 - age] != state) continue;
        // Going to the background refreshed the copy, so nothing older may come back.
        if (damaged && diary.length - 1 - age < diary.awayAfter - 1) {
            throw DriveError(fmt::format("The save went back {} frames, to before the game went away", age));
        }
        return age;
    }
    throw DriveError("The save holds a state that no frame ended with");
}

}  // namespace

bool RunKills(const DriveOptions& drive, int kills) {
    DataNode::KeepParsedFiles();
    const ScratchFolder scratch;
    const DriveOptions doomed = WithSaveIn(drive, scratch / "save");
    Diary& diary = *static_cast<Diary*>(MapSharedMemory(sizeof(Diary)));
    int& mostFramesLost = *static_cast<int*>(MapSharedMemory(sizeof(int)));
    int& mostFramesLostToDamage = *static_cast<int*>(MapSharedMemory(sizeof(int)));
    int damaged = 0;
    RandomGenerator random(*drive.game.seed);
    std::optional<std::pair<Holdings, Holdings>> firstPurchase;
    int faults = 0;

    // Each run goes on from what the last kill left. On every save the shopping comes first.
    for (int kill = 0; kill < kills; ++kill) {
        if (kill % KILLS_PER_SAVE == 0) firstPurchase = PrepareSave(doomed, random.Next());
        const bool shops = kill % KILLS_PER_SAVE < KILLS_PER_SAVE / 2;
        const bool damages = kill % (KILLS_PER_SAVE / DAMAGES_PER_SAVE) == 3;
        const uint64_t seed = random.Next();
        const int frame = random.Range(damages ? 2 : 1, LATEST_KILL_FRAME);

        diary.length = 0;
        diary.awayAfter = damages ? random.Range(1, frame - 1) : -1;
        Child player([&] {
            Driver driver(doomed);
            openDiary = &diary;
            NoteState();
            // Going to the background and quitting save between two frames.
            Platform::Get().preferences->beforeCommit = [write = Platform::Get().preferences->beforeCommit] {
                if (Application::paused() || Application::quitRequested()) NoteState();
                write();
            };
            shops ? Shop(driver) : Roam(driver, seed);
        });
        while (diary.length < frame && player.running()) std::this_thread::sleep_for(std::chrono::microseconds(50));
        if (damages) {
            Damage(scratch / "save" / SaveFile::FILE_NAME, random);
            damaged += 1;
            const int later = diary.length + random.Range(1, 20);
            while (diary.length < later && player.running()) std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        // The diary is written just before the save, so the short delays fall inside the transaction.
        std::this_thread::sleep_for(std::chrono::microseconds(random.Range(0, random.Value() < 0.5 ? 200 : 5000)));
        const bool endedByItself = !player.running();
        player.Kill();
        std::optional<std::string> fault = player.Join();

        if (!endedByItself) {
            fault = Child([&] {
                        Driver driver(WithSaveIn(drive, scratch.Copy("save", "restart")));
                        int& lost = damages ? mostFramesLostToDamage : mostFramesLost;
                        lost = std::max(lost, RequireStateOfAFrame(diary, damages));
                        if (shops) RequireWholePurchases(firstPurchase->first, firstPurchase->second);
                        Checkup::Boot(driver);
                        Checkup::RequireSoundBalances();
                    }).Join();
        }
        if (fault) fmt::print("fault: kill {}, after frame {}: {}\n", kill, frame, *fault);
        faults += fault.has_value();
    }
    fmt::print("kills={} most_frames_lost={} damaged={} most_frames_lost_to_damage={} faults={}\n", kills,
               mostFramesLost, damaged, mostFramesLostToDamage, faults);
    return faults == 0;
}
