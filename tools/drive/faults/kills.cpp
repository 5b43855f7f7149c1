#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "core/game_controller.h"
#include "core/main_model.h"
#include "drive/faults/checkup.h"
#include "drive/faults/isolation.h"
#include "drive/faults/monkey.h"
#include "drive/faults/rich_save.h"
#include "drive/faults/searches.h"
#include "drive/script.h"
#include "engine/app/application.h"
#include "engine/assets/data_node.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "equipment/rings/ring_model.h"
#include "events/guide/event_guide_model.h"
#include "modes/core/mode_model.h"
#include "modes/legion/legion_owed.h"
#include "platform/local/local_store.h"
#include "platform/local/save_file.h"
#include "platform/platform.h"
#include "platform/purchase_service.h"
#include "platform/service_journal.h"
#include "store/iap_manager.h"
#include "store/shop/product_config.h"
#include "store/summon/reward_boxes.h"

namespace {

constexpr int LATEST_KILL_FRAME = 250;
constexpr int KILLS_PER_SAVE = 10;
// Of these, the save file is damaged under the running game before the kill.
constexpr int DAMAGES_PER_SAVE = 2;

// What the doomed process leaves behind: a fingerprint of all saved values at the end of each of its frames.
struct Diary {
    std::atomic<int> length;
    // One more than the frame after which a grant's taps begin; 0 until then.
    std::atomic<int> armedAfter;
    // The frame at whose end the game goes to the background and back, which refreshes the copy of the save.
    std::atomic<int> awayAfter;
    size_t states[100'000];
    // When each state was noted, in nanoseconds of the steady clock.
    int64_t times[100'000];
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
    openDiary->times[openDiary->length] = std::chrono::steady_clock::now().time_since_epoch().count();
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

namespace {

// A purchase or a claim: a script that leads up to it on a new save, an optional step in code, and the taps that
// make it, inside whose frames the kill falls.
struct GrantCase {
    const char* name;
    const char* now;
    const char* setup;
    void (*lead)(Driver&) = nullptr;
    const char* act = "";
    // A pack that the kill may not split: once the game is up again, it is paid and booked once or not at all.
    const char* pack = nullptr;
    double packGems = 0;
    // What else the kill may not split, asked once the game is up again.
    void (*require)(Driver&) = nullptr;
};

// The boss rush's keys of the sweep case: its daily entries, the VIP list's key and the VIP sweep tickets.
double BossRushKeys() {
    return MainModel::GetResource(ResourceType::BossRushTicket) + ModeModel::modeTickets().Get(PlayMode::BossRush) +
           ModeModel::modeVipSweepTickets().Get(PlayMode::BossRush);
}

// Before the sweep: three keys, and the 5 gems of the player with the VIP list's 200.
constexpr double SWEEP_KEYS = 3;
constexpr double GEMS_BEFORE_SWEEP = 205;
constexpr double SWEEP_GEMS = 520;

// Before the legion's sweep: its daily entry and the two of the VIP list.
constexpr int LEGION_KEYS = 3;

// Far enough in for every case, with the start's own offers out of the way.
constexpr const char* PLAYER = R"(save total-quest-completed 70
save highest-stage 180
save total-gem 5
save time-last-open-suggest-login 99999999999
save login-7-days 7
)";

const GrantCase GRANT_CASES[] = {
    {"a pack of the shop", "2027-01-04T12:00:00Z",
     R"(until nav-summon 60
try resource-reward/panel/body/ok
wait 0.5
tap nav-summon
wait 0.3
tap tab-gems
wait 0.3
reveal button-best-relic-package/buy
tap button-best-relic-package/buy
until purchase/buy 2
)",
     nullptr, "tap purchase/buy\nwait 2", "com.tinkerfall.best.relic", 200'000},
    {"the guide's pass, with its boxes", "2027-01-04T12:00:00Z",
     "until nav-summon 60\ntry resource-reward/panel/body/ok\nwait 0.5",
     [](Driver& driver) {
         GameController::SuggestIAP("product-premium-pass-event-guide");
         std::istringstream buy(
             "until guide-pass-offer/card/buy 3\nwait 1\ntap guide-pass-offer/card/buy\nuntil purchase/buy 3");
         if (!RunScript(buy, driver, false)) throw DriveError("the guide's pass could not be bought");
     },
     "tap purchase/buy\nwait 4", "com.tinkerfall.premium.pass.event.guide", 30'000},
    {"a level of the battle pass", "2027-01-06T12:00:00Z", R"(until open-battle-pass-1 60
try resource-reward/panel/body/ok
tap open-battle-pass-1
until level-row[0]/free
wait 1
)",
     nullptr, "tap level-row[0]/free\nwait 1"},
    {"a daily quest", "2027-01-04T09:00:00Z", R"(save daily-login-time 01/04/2027
save daily-quest-completed-quest 2:3
until open-daily-quests 60
tap open-daily-quests
until daily-quests/panel 5
wait 1
)",
     nullptr, "tap daily-quest-row[0]/claim\nwait 1"},
    {"the diary's rewards", "2026-06-02T08:00:00Z", R"(save event-login-times 21
save event-login-claim-current_day 0
save current-stage 14
save highest-stage 14
until open-events 60
wait 1
try suggest-login/panel/close
wait 0.5
try suggest-lose/panel/close
wait 0.3
tap open-events
until diary-entry
wait 0.5
tap diary-entry
until diary/panel
wait 1
)",
     nullptr, "tap receive-all\nwait 1"},
    {"a day of the login calendar", "2027-01-04T09:00:00Z", R"(save event-login-times 0
save event-login-claim-current_day 1
until event-login/panel/body/ok 15
wait 0.5
tap event-login/panel/body/ok
wait 0.5
)",
     nullptr, "away 86400\nuntil event-login/panel 20\nwait 2"},
    // The key spent and the gems it pays come together: the mode list pays what a run left owing as it opens.
    {"a sweep of the boss rush", "2027-01-04T12:00:00Z", R"(save start-vip-sweep 3000000000000000000
save mode-level 0:0;1:3;2:0;3:0;4:0;5:0;6:2;7:0
save mode-sweep-level 0:-1;1:2;2:-1;3:-1;4:2;5:-1;6:1;7:-1
until resource-reward/ok 60
tap resource-reward/ok
wait 1
try resource-reward/ok
wait 1
until nav-hero 60
tap nav-modes
wait 1
tap card-BossRush/enter
wait 1
tap boss-rush-intro/prev
wait 0.5
)",
     nullptr, "tap boss-rush-intro/sweep\nwait 1", nullptr, 0,
     [](Driver& driver) {
         std::istringstream look("until nav-modes 30\ntap nav-modes\nwait 1");
         if (!RunScript(look, driver, false)) throw DriveError("the mode list could not be opened");
         const double spent = SWEEP_KEYS - BossRushKeys();
         const double gems = MainModel::totalGem() - GEMS_BEFORE_SWEEP;
         if (gems != spent * SWEEP_GEMS) {
             throw DriveError(fmt::format("{} keys spent and {} gems paid for the sweep", spent, gems));
         }
     }},
    // The legion's sweep ends as a full clear does: the key spent, the ring kept and the box of summons owed come
    // together. The box is asked for before the mode list opens, which pays it.
    {"a sweep of the legion", "2027-01-04T12:00:00Z", R"(save start-vip-sweep 3000000000000000000
save mode-level 0:0;1:0;2:0;3:0;4:0;5:5;6:0;7:0
save mode-sweep-level 0:-1;1:-1;2:-1;3:-1;4:-1;5:4;6:-1;7:-1
save mode-legion-auto-select-options 1
until resource-reward/ok 60
tap resource-reward/ok
wait 1
try resource-reward/ok
wait 1
until nav-hero 60
tap nav-modes
wait 1
reveal card-Legion/enter
tap card-Legion/enter
until legion-intro/sweep
wait 1
tap legion-intro/prev
wait 0.5
tap legion-intro/sweep
until legion-heroes/enter
wait 0.5
)",
     nullptr, "tap legion-heroes/enter\nuntil legion-win/claim 120\nwait 1", nullptr, 0,
     [](Driver&) {
         const int spent = LEGION_KEYS - ModeModel::CountEntries(PlayMode::Legion);
         const auto rings = static_cast<int>(RingModel::ringDatasContainer().ringDatas.size());
         // The start pays a box still owed: it joins the queue, whose first box the reveal then opens.
         const Node* reveal = Scene::root().FindDescendant("reward-box");
         const bool showing = reveal && reveal->FindDescendant("bg") && reveal->FindDescendant("bg")->active();
         const auto boxes = static_cast<int>(LegionOwed::boxOwed() + RewardBoxes::queue().size() + showing);
         if (spent != rings || boxes != rings) {
             throw DriveError(fmt::format("{} keys spent, {} rings kept and {} boxes owed", spent, rings, boxes));
         }
     }},
};

// How many frames after the taps begin a kill may fall in, when it does not aim at a frame that pays.
constexpr int FRAMES_TO_KILL_IN = 60;

DriveOptions At(DriveOptions drive, const char* now) {
    drive.game.now = DateTime::Parse(now, "yyyy-MM-ddTHH:mm:ssZ");
    return drive;
}

// Leads up to the grant on a new save.
void LeadUp(Driver& driver, const GrantCase& grant) {
    std::istringstream setup(std::string(PLAYER) + grant.setup);
    if (!RunScript(setup, driver, false)) throw DriveError("the way to the grant failed");
    if (grant.lead) grant.lead(driver);
}

// Plays each case to its end once in this process, so that the saved values which screens declare as they open are
// known to every process forked from it: the fingerprints of a frame and of a restart then count the same keys.
// Answers, for each case, the frames after the taps began that changed saved values, where the grant is, with how
// long each took from the note before it to its own.
struct PayingFrame {
    int frame = 0;
    double seconds = 0;
};

std::vector<std::vector<PayingFrame>> RehearseEveryCase(const DriveOptions& drive, const std::filesystem::path& folder,
                                                        Diary& diary, const std::vector<const GrantCase*>& cases) {
    std::vector<std::vector<PayingFrame>> changes;
    for (const GrantCase* each : cases) {
        const GrantCase& grant = *each;
        std::filesystem::remove_all(folder);
        Driver driver(At(WithSaveIn(drive, folder), grant.now));
        diary.length = 0;
        openDiary = &diary;
        LeadUp(driver, grant);
        const int armedAt = diary.length;
        std::istringstream act(grant.act);
        RunScript(act, driver, false);
        openDiary = nullptr;
        driver.Quit();
        std::vector<PayingFrame>& frames = changes.emplace_back();
        for (int frame = std::max(armedAt, 1); frame < diary.length; ++frame) {
            if (diary.states[frame] == diary.states[frame - 1]) continue;
            frames.push_back(
                {frame - armedAt, static_cast<double>(diary.times[frame] - diary.times[frame - 1]) * 1e-9});
        }
        if (frames.empty()) throw DriveError(fmt::format("{} changes nothing", grant.name));
    }
    return changes;
}

// A frame with a chance that grows with its length: the kill falls at a random instant of all the paying frames.
PayingFrame PickByLength(const std::vector<PayingFrame>& frames, RandomGenerator& random) {
    double total = 0;
    for (const PayingFrame& frame : frames) total += frame.seconds;
    double instant = random.Range(0.0f, 1.0f) * total;
    for (const PayingFrame& frame : frames) {
        if ((instant -= frame.seconds) <= 0) return frame;
    }
    return frames.back();
}

// Whether the store took the money for the pack: it wrote the purchase down, whether or not it has let it go since.
bool StoreTookPayment(const std::filesystem::path& folder, const std::string& pack) {
    for (const char* journal : {"services.log", "services.log.1"}) {
        std::ifstream lines(folder / journal);
        for (std::string line; std::getline(lines, line);) {
            if (line == "store bought " + pack) return true;
        }
    }
    std::ifstream lines(folder / LocalStore::FILE_NAME);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("purchase-") && line.ends_with(" " + pack)) return true;
    }
    return false;
}

// Paid for, the pack is granted once, and booked once when it is sold once; else not at all. Once the game is up,
// the store holds nothing. A save begun afresh, for want of a copy to go back to, lacks the player's own gems.
void RequireWholePack(const GrantCase& grant, bool paidFor, bool afresh) {
    const auto count = [](const std::vector<std::string>& packs, const char* id) {
        return std::ranges::count(packs, std::string(id));
    };
    const auto bought = count(IAPManager::productBought(), grant.pack);
    const Product* product = Products::Find(grant.pack);
    const auto booked = product && product->period == PeriodicType::Once ? bought : 0;
    const double gems = MainModel::totalGem() - (afresh ? 0 : 5);
    if (bought > 1 || count(IAPManager::onceProductBought(), grant.pack) != booked ||
        gems != grant.packGems * static_cast<double>(bought)) {
        throw DriveError(fmt::format("{} bought {} times, booked {} times once-only, and {} gems paid", grant.pack,
                                     bought, count(IAPManager::onceProductBought(), grant.pack), gems));
    }
    if (bought != (paidFor ? 1 : 0)) {
        throw DriveError(paidFor ? "the pack paid for is lost" : "the pack is granted, but the store took no money");
    }
    if (std::string(grant.pack) == IAPManager::PRODUCT_PREMIUM_PASS_EVENT_GUIDE &&
        EventGuideModel::hasBoughtPremiumPass() != (bought == 1)) {
        throw DriveError("the guide's pass is owned apart from its purchase");
    }
    if (!Platform::Get().purchases->Unfinished().empty()) throw DriveError("the store still holds a purchase");
}

// What befalls the store's file, the save and its folder around a purchase, beside the kill.
enum class Trouble {
    None,
    StartKilled,
    SaveDamaged,
    FileCopiedBack,
    FileUnreadable,
    NumberAtLimit,
    FileCut,
    LineDuplicated,
    LongFile,
    FolderUnwritable,
};

struct TroubleName {
    Trouble trouble;
    // In the figures.
    const char* key;
    // In the name of a run, which the filter picks from.
    const char* what;
};

constexpr TroubleName TROUBLES[] = {
    {Trouble::None, "", ""},
    {Trouble::StartKilled, "starts_killed", "the start that hands it over killed"},
    {Trouble::SaveDamaged, "saves_damaged", "the save damaged up to 30 s later"},
    {Trouble::FileCopiedBack, "files_copied_back", "the store's file copied back"},
    {Trouble::FileUnreadable, "files_unreadable", "the store's file unreadable"},
    {Trouble::NumberAtLimit, "numbers_at_limit", "a number at the 64-bit limit in the store's file"},
    {Trouble::FileCut, "files_cut", "the store's file emptied or cut"},
    {Trouble::LineDuplicated, "lines_duplicated", "each purchase twice in the store's file"},
    {Trouble::LongFile, "long_files", "20,000 lines in the store's file"},
    {Trouble::FolderUnwritable, "folders_unwritable", "the folder unwritable, not killed"},
};

// A case and what befalls it.
struct GrantRun {
    size_t grant;
    Trouble trouble;
    std::string name;
};

// Frames after the taps in which the save's damage may come: as long as 30 s of play.
constexpr int FRAMES_TO_DAMAGE_IN = 1800;
// A start that lets 20,000 purchases go must not hold the loading screen much longer than its own seconds.
constexpr double LONGEST_HAND_OVER = 10;
// From the frames before the end of the loading screen, where the hand-over is, to those after.
constexpr int FIRST_KILL_AT_START = -3;
constexpr int LAST_KILL_AT_START = 3;

std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// The file emptied, or cut inside its "next" line or inside a later one: never at the end of a line, where what is
// left would be a whole file.
std::string Cut(const std::string& file, RandomGenerator& random) {
    const size_t firstLine = file.find('\n') + 1;
    const int way = random.Range(0, 3);
    if (way == 0) return "";
    const bool inLater = way == 2 && file.size() > firstLine + 1;
    const size_t from = inLater ? firstLine + 1 : 1;
    const size_t last = inLater ? file.size() - 1 : firstLine - 1;
    size_t at = from + static_cast<size_t>(random.Range(0, static_cast<int>(last - from + 1)));
    while (at < last && file[at - 1] == '\n') ++at;
    return file.substr(0, at);
}

// Each purchase line twice, one after the other.
std::string Doubled(const std::string& file) {
    std::istringstream lines(file);
    std::string doubled;
    for (std::string line; std::getline(lines, line);) {
        doubled += line + "\n";
        if (line.starts_with("purchase-")) doubled += line + "\n";
    }
    return doubled;
}

// The loading screen, as Checkup::Boot runs it, noting in the diary the frame at which the game scene came.
void BootNoting(Driver& driver, Diary& diary) {
    openDiary = &diary;
    diary.length = 0;
    NoteState();
    driver.Start();
    if (!Checkup::Await([] { return Scene::name() == "scenes/game"; }, 60)) {
        throw DriveError("The loading screen does not end");
    }
    diary.armedAfter = diary.length.load();
}

// The store cannot read its file: the game starts and says so, sells nothing, and writes nothing over the file.
void PlayWithAStoreThatCannotRead(Driver& driver, const GrantCase& grant) {
    Checkup::Boot(driver);
    const auto told = [] {
        const Node* notice = Scene::FindByName("save-notice");
        const Node* panel = notice ? notice->FindDescendant("panel") : nullptr;
        const Node* message = panel ? panel->FindDescendant("message") : nullptr;
        return panel && panel->active() && message && message->Get<Label>()->key() == "STORE_UNREADABLE";
    };
    if (!Checkup::Await(told, 5)) throw DriveError("The player is not told that the store cannot read its file");
    if (!Platform::Get().purchases->Unfinished().empty()) throw DriveError("the store hands over what it cannot read");
    const auto bought = IAPManager::productBought().size();
    IAPManager::RequestPurchase(grant.pack);
    driver.Wait(1);
    if (IAPManager::productBought().size() != bought) throw DriveError("the store sells over a file it cannot read");
    driver.Quit();
}

}  // namespace

bool RunGrantKills(const DriveOptions& drive, int kills, const std::string& filter) {
    namespace fs = std::filesystem;
    DataNode::KeepParsedFiles();
    const ScratchFolder scratch;
    const fs::path save = scratch / "save";
    Diary& diary = *static_cast<Diary*>(MapSharedMemory(sizeof(Diary)));
    RandomGenerator random(*drive.game.seed);
    int& packsPaid = *static_cast<int*>(MapSharedMemory(sizeof(int)));
    int faults = 0, killedInside = 0, paidFor = 0;
    std::map<Trouble, int> befell;

    // Every case as it is, then every trouble for those that sell a pack.
    std::vector<GrantRun> runs;
    std::vector<const GrantCase*> cases;
    for (const auto& [trouble, key, what] : TROUBLES) {
        for (const GrantCase& grant : GRANT_CASES) {
            if (trouble != Trouble::None && !grant.pack) continue;
            std::string name = trouble == Trouble::None ? grant.name : fmt::format("{}, {}", grant.name, what);
            if (name.find(filter) == std::string::npos) continue;
            auto found = std::ranges::find(cases, &grant);
            if (found == cases.end()) found = cases.insert(cases.end(), &grant);
            runs.push_back({static_cast<size_t>(found - cases.begin()), trouble, std::move(name)});
        }
    }
    if (runs.empty()) throw DriveError("no case has that name");
    const std::vector<std::vector<PayingFrame>> paying = RehearseEveryCase(drive, save, diary, cases);

    for (int kill = 0; kill < kills; ++kill) {
        const GrantRun& run = runs[kill % runs.size()];
        const GrantCase& grant = *cases[run.grant];
        const Trouble trouble = run.trouble;
        befell[trouble] += 1;
        // Mostly inside a frame that pays, from its first phase to its write, as long as it took in the rehearsal;
        // else anywhere in the second after the taps, or for a damaged save in the 30 s after them.
        const std::vector<PayingFrame>& changes = paying[run.grant];
        const bool aimed = trouble != Trouble::SaveDamaged && random.Value() < 0.75;
        const int latest = trouble == Trouble::SaveDamaged ? FRAMES_TO_DAMAGE_IN : FRAMES_TO_KILL_IN;
        const PayingFrame aim = aimed ? PickByLength(changes, random) : PayingFrame{random.Range(1, latest), 0.002};
        const int target = aim.frame;
        const DriveOptions doomed = At(WithSaveIn(drive, save), grant.now);
        const auto restart = [&](const fs::path& folder) { return At(WithSaveIn(drive, folder), grant.now); };
        fs::remove_all(save);
        diary.length = 0;
        diary.armedAfter = 0;
        diary.awayAfter = -1;
        Child player([&] {
            // So that the folder's permissions hold it back.
            if (trouble == Trouble::FolderUnwritable) GiveUpRootsRightToWrite();
            Driver driver(doomed);
            openDiary = &diary;
            NoteState();
            Platform::Get().preferences->beforeCommit = [write = Platform::Get().preferences->beforeCommit] {
                if (Application::paused() || Application::quitRequested()) NoteState();
                write();
            };
            LeadUp(driver, grant);
            diary.armedAfter = diary.length + 1;
            std::istringstream act(grant.act);
            RunScript(act, driver, false);
            for (;;) driver.Wait(1);
        });
        while (diary.armedAfter == 0 && player.running()) std::this_thread::sleep_for(std::chrono::microseconds(20));
        const int armedAt = diary.armedAfter - 1;
        // Once the frame before the target is noted, the target runs.
        while (diary.length < armedAt + target && player.running()) {
            std::this_thread::sleep_for(std::chrono::microseconds(5));
        }
        std::this_thread::sleep_for(std::chrono::duration<double>(random.Range(0.0f, 1.5f) * aim.seconds));
        if (trouble == Trouble::FolderUnwritable && player.running()) {
            SetWritable(save, false);
            std::this_thread::sleep_for(std::chrono::duration<double>(random.Range(0.2f, 1.0f)));
        }
        const bool endedByItself = !player.running();
        player.Kill();
        std::optional<std::string> fault = player.Join();
        if (fs::exists(save)) SetWritable(save, true);
        if (endedByItself || diary.armedAfter == 0) {
            if (!fault) fault = "the grant was never reached";
        } else {
            killedInside += diary.length - armedAt <= target + 2;
            const bool paid = grant.pack && StoreTookPayment(save, grant.pack);
            paidFor += paid;
            const fs::path storeFile = save / LocalStore::FILE_NAME;
            const std::string asKilled = Contents(storeFile);
            // A start that checks the save against the frames of the kill, and the pack.
            const auto check = [&](const fs::path& folder, bool frames, bool last = true) {
                return Child([&, folder, frames, last] {
                           Driver driver(restart(folder));
                           if (frames) RequireStateOfAFrame(diary, false);
                           if (!grant.pack && !grant.require) return;
                           const bool afresh = Platform::Get().saveRecovery == Platform::SaveRecovery::StartedAfresh;
                           const auto start = std::chrono::steady_clock::now();
                           Checkup::Boot(driver);
                           const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
                           if (took.count() > LONGEST_HAND_OVER) {
                               throw DriveError(fmt::format("the start took {:.1f} s", took.count()));
                           }
                           driver.Wait(1);
                           if (grant.require) grant.require(driver);
                           if (!grant.pack) return driver.Quit();
                           RequireWholePack(grant, paid, afresh);
                           if (last) packsPaid += !IAPManager::productBought().empty();
                           driver.Quit();
                       })
                    .Join();
            };
            switch (trouble) {
                case Trouble::None:
                case Trouble::FolderUnwritable: fault = check(scratch.Copy("save", "restart"), true); break;
                case Trouble::StartKilled: {
                    // Rehearsed once to find the frame at which the loading screen hands over, then killed near it.
                    fault = Child([&] {
                                Driver driver(restart(scratch.Copy("save", "rehearsal")));
                                BootNoting(driver, diary);
                            }).Join();
                    if (fault) break;
                    const int handOver = diary.armedAfter;
                    const int at = std::max(1, handOver + random.Range(FIRST_KILL_AT_START, LAST_KILL_AT_START));
                    diary.length = 0;
                    Child starting([&] {
                        Driver driver(restart(save));
                        BootNoting(driver, diary);
                        for (;;) driver.Wait(1);
                    });
                    while (diary.length < at && starting.running()) {
                        std::this_thread::sleep_for(std::chrono::microseconds(5));
                    }
                    std::this_thread::sleep_for(std::chrono::microseconds(random.Range(0, 20'000)));
                    const bool startEnded = !starting.running();
                    starting.Kill();
                    const std::optional<std::string> ended = starting.Join();
                    fault = startEnded ? ended.value_or("the start ended by itself")
                                       : check(scratch.Copy("save", "restart"), false);
                    break;
                }
                case Trouble::SaveDamaged:
                    Damage(save / SaveFile::FILE_NAME, random);
                    // Then the newest copy too, so that the save goes back to the older one.
                    if (random.Value() < 0.5) Damage(save / SaveFile::COPY_NAME, random);
                    fault = check(save, false);
                    break;
                case Trouble::FileCopiedBack:
                    fault = check(save, false, false);
                    if (!fault && fs::exists(save / LocalStore::FILE_NAME)) {
                        WriteText(storeFile, asKilled);
                        fault = check(save, false);
                    }
                    break;
                case Trouble::FileUnreadable:
                case Trouble::NumberAtLimit:
                case Trouble::FileCut: {
                    const std::string held = fs::exists(storeFile) ? asKilled : "next 1\n";
                    const bool next = random.Value() < 0.5;
                    const std::string damaged = trouble == Trouble::FileUnreadable ? held
                                                : trouble == Trouble::FileCut      ? Cut(held, random)
                                                : next                             ? "next 9223372036854775807\n" + held
                                                       : held + "purchase-9223372036854775807 " + grant.pack + "\n";
                    WriteText(storeFile, damaged);
                    if (trouble == Trouble::FileUnreadable) fs::permissions(storeFile, fs::perms::none);
                    fault = Child([&] {
                                if (trouble == Trouble::FileUnreadable) GiveUpRootsRightToRead();
                                Driver driver(restart(save));
                                PlayWithAStoreThatCannotRead(driver, grant);
                            }).Join();
                    fs::permissions(storeFile, fs::perms::owner_read | fs::perms::owner_write);
                    if (!fault && Contents(storeFile) != damaged) fault = "the store wrote over a file it cannot read";
                    if (fault) break;
                    WriteText(storeFile, held);
                    fault = check(save, false);
                    break;
                }
                case Trouble::LineDuplicated:
                    if (fs::exists(storeFile)) WriteText(storeFile, Doubled(asKilled));
                    fault = check(save, false);
                    break;
                case Trouble::LongFile: {
                    std::string lines = fs::exists(storeFile) ? asKilled : "next 1\n";
                    for (int number = 0; number < 20'000; ++number) {
                        lines += fmt::format("purchase-{} com.tinkerfall.no.such.pack\n", 1'000'000 + number);
                    }
                    WriteText(storeFile, lines);
                    fault = check(save, false);
                    break;
                }
            }
        }
        if (fault) fmt::print("fault: kill {}, {}, after frame {}: {}\n", kill, run.name, diary.length.load(), *fault);
        faults += fault.has_value();
    }
    std::string troubles;
    for (const auto& [trouble, key, what] : TROUBLES) {
        if (trouble != Trouble::None && befell[trouble] > 0) {
            troubles += fmt::format("{}{}={}", troubles.empty() ? "" : " ", key, befell[trouble]);
        }
    }
    fmt::print("kills={} inside_grants={} paid_for={} packs_paid={} {}{}faults={}\n", kills, killedInside, paidFor,
               packsPaid, troubles, troubles.empty() ? "" : " ", faults);
    return faults == 0;
}
