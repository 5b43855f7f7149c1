#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <thread>

#include "core/main_model.h"
#include "core/save/cloud_sync_save_service.h"
#include "engine/app/application.h"
#include "engine/time/clock.h"
#include "platform/local/files.h"
#include "platform/platform.h"
#include "support/log_capture.h"
#include "support/small_disk.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Recovery = Platform::SaveRecovery;

// One run of the save service on a folder. It ends as in a crash unless it is flushed.
struct Session {
    explicit Session(const fs::path& saveDir, const fs::path& cloudDir = {})
        : platform(Platform::Open({saveDir, cloudDir})), save(*platform, {{"lives", "3"}}) {
        save.Load();
    }

    void Run(double seconds = 0.5) {
        for (double time = 0; time < seconds; time += 1.0 / 60) {
            platform->BeginFrame(1.0 / 60, 1.0 / 60);
            platform->EndFrame();
        }
    }

    // The one answer of a link or a sync.
    bool Await(void (ICloudSaveService::*operation)(ICloudSaveService::Callback), double seconds = 0.5) {
        const auto answers = std::make_shared<std::vector<bool>>();
        (save.*operation)([answers](bool success) { answers->push_back(success); });
        Run(seconds);
        EXPECT_EQ(answers->size(), 1u);
        return !answers->empty() && answers->front();
    }
    bool Link(double seconds = 0.5) { return Await(&ICloudSaveService::LinkToGoogle, seconds); }
    bool Sync() { return Await(&ICloudSaveService::SyncData); }

    // As the boot does it: the sync is asked for as soon as the service is ready.
    bool Boot() {
        while (!save.isReady()) Run(0.01);
        return Sync();
    }

    void Earn(int coins) {
        Clock::Advance(1);
        save.SetValue("coins", coins);
        Run(0.01);
    }
    int coins() { return save.GetValue<int>("coins"); }

    std::unique_ptr<Platform> platform;
    CloudSyncSaveService save;
};

// Runs the work in a process of its own, so that a hang or a crash fails the case rather than the whole run.
void InAChild(const std::string& what, const std::function<void()>& work) {
    const pid_t child = fork();
    if (child == 0) {
        alarm(30);
        const testing::TestResult& result = *testing::UnitTest::GetInstance()->current_test_info()->result();
        const int before = result.total_part_count();
        try {
            work();
        } catch (const std::exception& error) {
            ADD_FAILURE() << what << ": " << error.what();
        }
        bool failed = false;
        for (int part = before; part < result.total_part_count(); ++part) {
            failed = failed || result.GetTestPartResult(part).failed();
        }
        _exit(failed ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << what << ": " << (WIFSIGNALED(status) ? strsignal(WTERMSIG(status)) : "failed");
}

// As a player's game has them: root's rights to read and write what another owns are given up.
void GiveUpRootsRights() {
    __user_cap_header_struct header{.version = _LINUX_CAPABILITY_VERSION_3};
    __user_cap_data_struct held[_LINUX_CAPABILITY_U32S_3]{};
    syscall(SYS_capget, &header, held);
    const uint32_t rights = CAP_TO_MASK(CAP_DAC_OVERRIDE) | CAP_TO_MASK(CAP_DAC_READ_SEARCH);
    held[0].effective &= ~rights;
    held[0].permitted &= ~rights;
    syscall(SYS_capset, &header, held);
}

class SaveTest : public testing::Test {
protected:
    void SetUp() override {
        Restart::ResetEverything();
        Clock::Fix({2026, 4, 15});
        MainModel::canSaveCoinAndStatsLevel = true;
    }
    void TearDown() override { Restart::ResetEverything(); }

    Session Open(const std::string& device = "phone") { return Session(folder / device, folder / "cloud"); }

    // Both linked, both holding 10 coins.
    void LinkTwoDevices() {
        Session phone = Open(), tablet = Open("tablet");
        phone.Earn(10);
        ASSERT_TRUE(phone.Link());
        ASSERT_TRUE(tablet.Link());
    }

    static constexpr const char* RECORD = "cloud/players/local-player.json";
    TempFolder folder;
    LogCapture log;
};

TEST(ValueTextTest, NumbersAreWrittenWithFifteenDigitsAndAlwaysReadBack) {
    const std::pair<double, const char*> cases[] = {
        {12.5, "12.5"},
        {0.1 + 0.2, "0.3"},
        {999'999'999'999'999, "999999999999999"},
        {1e15, "1E+15"},
        {-0.00001, "-1E-05"},
        {std::nan(""), "0"},
        {std::numeric_limits<double>::infinity(), "1.79769313486232E+308"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(ToValueText(value), text);
        EXPECT_TRUE(ParseValueText<double>(text)) << text;
    }
    EXPECT_EQ(ParseValueText<double>("1.79769313486232E+308"), std::numeric_limits<double>::max());
    EXPECT_TRUE(ParseValueText<float>(ToValueText(std::numeric_limits<float>::max())));
    for (const char* text : {"", "NaN", "inf", "1E+999", "1,5", "+-1"})
        EXPECT_FALSE(ParseValueText<double>(text)) << text;
}

TEST_F(SaveTest, AReadFallsBackToThePreferencesThenTheDefaultThenZero) {
    {
        Session run = Open();
        EXPECT_EQ(run.save.GetValue<int>("lives"), 3);
        EXPECT_EQ(run.save.GetValue<std::string>("unknown"), "");

        run.save.SetValue("half", 12.5);
        run.save.SetValue("flag", true);
        EXPECT_EQ(run.save.GetValue<int>("half"), 0);
        EXPECT_EQ(log.Count("Can not convert from 12.5"), 1);
        EXPECT_EQ(run.save.GetValue<std::string>("flag"), "True");

        MainModel::canSaveCoinAndStatsLevel = false;
        run.platform->preferences->SetInt("lives", 7);
        EXPECT_EQ(run.save.GetValue<int>("lives"), 7);
        run.platform->preferences->SetInt("lives", 8);
        run.Run();
    }
    EXPECT_EQ(Open().save.GetValue<int>("lives"), 7);
}

TEST_F(SaveTest, TheGateHoldsWritesBackUntilAGatedWriteOrAFlush) {
    MainModel::canSaveCoinAndStatsLevel = false;
    Open().Earn(5);
    EXPECT_EQ(Open().coins(), 0);
    {
        Session run = Open();
        run.Earn(6);
        run.save.Flush();
    }
    EXPECT_EQ(Open().coins(), 6);
    {
        // A write that follows the gated one in the same frame still joins its transaction.
        Session run = Open();
        MainModel::canSaveCoinAndStatsLevel = true;
        run.save.SetValue("sword", 1);
        MainModel::canSaveCoinAndStatsLevel = false;
        run.Earn(0);
    }
    Session run = Open();
    EXPECT_EQ(run.coins(), 0);
    EXPECT_EQ(run.save.GetValue<int>("sword"), 1);
}

TEST_F(SaveTest, AProcessKilledAtAnyMomentLeavesWholePurchases) {
    constexpr int BUDGET = 100'000'000;
    const auto receipt = [](int swords) { return std::string(40'000, static_cast<char>('a' + swords % 26)); };
    Open().Earn(BUDGET);

    for (int round = 0; round < 25; ++round) {
        int reports[2];
        ASSERT_EQ(pipe(reports), 0);
        const pid_t child = fork();
        if (child == 0) {
            for (Session run = Open();;) {
                const int swords = run.save.GetValue<int>("swords") + 1;
                run.save.SetValue("coins", run.coins() - 1);
                run.save.SetValue("receipt", receipt(swords));
                run.save.SetValue("swords", swords);
                run.platform->EndFrame();
                if (write(reports[1], &swords, sizeof swords) < 0) _exit(1);
            }
        }
        close(reports[1]);
        // Every fifth kill falls while the save is being opened and copied.
        int reported = 0;
        if (round % 5 != 4) ASSERT_GT(read(reports[0], &reported, sizeof reported), 0);
        std::this_thread::sleep_for(std::chrono::microseconds(round * 377));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        while (read(reports[0], &reported, sizeof reported) > 0) continue;
        close(reports[0]);

        Session run = Open();
        const int swords = run.save.GetValue<int>("swords");
        ASSERT_EQ(run.platform->saveRecovery, Recovery::None);
        ASSERT_GE(swords, reported);
        ASSERT_EQ(run.coins() + swords, BUDGET);
        ASSERT_TRUE(run.save.GetValue<std::string>("receipt") == receipt(swords));
    }
}

TEST_F(SaveTest, ADamagedFileIsSetAsideAndTheCopyOfTheLastGoodStartTakesOver) {
    Open().Earn(1);
    Open().Earn(2);
    const std::string sound = folder.Read("phone/save.db");
    const std::string damages[] = {"not a database, just words", "", sound.substr(0, 4096) + std::string(4096, '\xff')};

    int number = 0;
    for (const std::string& damage : damages) {
        folder.Write("phone/save.db", damage);
        Session run = Open();
        EXPECT_EQ(run.platform->saveRecovery, Recovery::FromCopy);
        EXPECT_EQ(run.coins(), 1);
        EXPECT_EQ(folder.Read(fmt::format("phone/save-damaged-{}.db", ++number)), damage);
    }

    folder.Write("phone/save.db", "broken");
    folder.Write("phone/save-last-good.db", "broken too");
    EXPECT_EQ(Open().platform->saveRecovery, Recovery::StartedAfresh);
    EXPECT_EQ(Open().platform->saveRecovery, Recovery::None);
}

TEST_F(SaveTest, AFullDiskLeavesTheOldStateWholeAndTheWriteIsTriedAgain) {
    Open().Earn(1);
    {
        Session run = Open();
        rlimit roomy{};
        getrlimit(RLIMIT_FSIZE, &roomy);
        const rlimit full{20'000, roomy.rlim_max};
        const auto handler = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &full);
        run.save.SetValue("diary", std::string(100'000, 'x'));
        run.Earn(2);
        run.Run(3);
        setrlimit(RLIMIT_FSIZE, &roomy);
        std::signal(SIGXFSZ, handler);

        EXPECT_EQ(log.Count("could not be written"), 1);
        fs::copy(folder / "phone", folder / "snapshot");
        EXPECT_EQ(Open("snapshot").coins(), 1);
        run.Run(1.1);
    }
    EXPECT_EQ(Open().coins(), 2);
}

TEST_F(SaveTest, ADamagedKeyListLosesNoValue) {
    Open().Earn(7);
    for (const char* list : {"", "co", ",,key-list,\xff"}) {
        {
            Session run = Open();
            run.platform->preferences->SetString("cloud-save-key-list", list);
            run.platform->preferences->Commit();
        }
        EXPECT_EQ(Open().coins(), 7) << list;
    }
    // The list is mended as it loads: a value emptied later is still listed, and does not read as its default.
    {
        Session run = Open();
        run.save.SetValue("lives", std::string("4"));
        run.save.Flush();
        run.platform->preferences->SetString("cloud-save-key-list", "coins");
        run.platform->preferences->Commit();
    }
    {
        Session run = Open();
        run.save.SetValue("lives", std::string());
        run.save.Flush();
    }
    EXPECT_EQ(Open().save.GetValue<std::string>("lives"), "");
}

TEST_F(SaveTest, AFlushWritesTheWholeStoreOut) {
    {
        Session run = Open();
        run.platform->preferences->SetString("cloud-save-key-list", "lives");
        run.platform->preferences->Commit();
    }
    // The listed key without a value of its own took its default, which the next save writes out with the rest.
    Session run = Open();
    run.Earn(1);
    EXPECT_EQ(run.platform->preferences->GetString("cloud-save-lives"), "3");
}

// Writing out what a load filled in is no play: the save stays as old as the one in the cloud, which would otherwise
// lose to it.
TEST_F(SaveTest, WhatALoadFillsInLeavesTheSavesTime) {
    {
        Session phone = Open();
        phone.Boot();
        phone.Earn(1);
        ASSERT_TRUE(phone.Link());
        phone.platform->preferences->SetString("cloud-save-key-list", "coins,lives,missing");
        phone.save.Flush();
    }
    Session phone = Open();
    const std::string saved = phone.platform->preferences->GetString("cloud-save-time-local");
    ASSERT_NE(saved, "");
    Clock::Advance(5);
    phone.save.SaveAtEndOfFrame();
    phone.save.Flush();
    EXPECT_EQ(phone.platform->preferences->GetString("cloud-save-time-local"), saved);
    EXPECT_EQ(phone.platform->preferences->GetString("cloud-save-lives"), "3");
}

TEST_F(SaveTest, ARepeatedKeyLoadsOnceAndTheFirstDefaultWins) {
    const auto platform = Platform::Open({folder / "phone", folder / "cloud"});
    platform->preferences->SetString("cloud-save-key-list", "coins,coins");
    platform->preferences->SetString("cloud-save-coins", "4");
    CloudSyncSaveService save(*platform, {{"lives", "3"}, {"lives", "5"}});
    save.Load();
    EXPECT_EQ(save.GetValue<int>("lives"), 3);
    EXPECT_EQ(log.Count("Duplicate key lives"), 1);
    EXPECT_EQ(save.GetValue<int>("coins"), 4);
    save.Flush();
    EXPECT_EQ(platform->preferences->GetString("cloud-save-key-list"), "coins");
}

TEST_F(SaveTest, ASecondGameOnTheSameFolderIsRefused) {
    const Session first = Open();
    EXPECT_THAT([&] { Open(); }, testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("already running")));
}

TEST_F(SaveTest, TheFirstSyncOfADevicePullsAndAfterThatTheNewerSaveWins) {
    {
        Session phone = Open(), tablet = Open("tablet");
        EXPECT_FALSE(phone.Boot());
        phone.Earn(10);
        ASSERT_TRUE(phone.Link());
        EXPECT_TRUE(phone.save.isUpToDate());
        EXPECT_FALSE(phone.save.isRestartRequired());
        EXPECT_FALSE(phone.Link());

        tablet.save.SetValue("only-here", 1);
        EXPECT_EQ(tablet.save.GetValue<int>("only-here"), 1);
        tablet.save.SetDefaultValue("max-lives", 5);
        tablet.Earn(99);
        ASSERT_TRUE(tablet.Link());
        EXPECT_EQ(tablet.save.GetValue<int>("only-here"), 0);
        // A default given in the run outlives the pull; a value read does not.
        EXPECT_EQ(tablet.save.GetValue<int>("max-lives"), 5);
        EXPECT_TRUE(tablet.save.isRestartRequired());
    }
    {
        Session tablet = Open("tablet");
        ASSERT_TRUE(tablet.Boot());
        EXPECT_EQ(tablet.coins(), 10);
        EXPECT_EQ(tablet.save.GetValue<int>("only-here"), 0);

        // What is played with the gate off still counts as newer, and the sync at quit still gets through.
        MainModel::canSaveCoinAndStatsLevel = false;
        tablet.Earn(20);
        tablet.save.SyncData();
        tablet.save.Flush();
        tablet.platform->Shutdown();
    }
    Session phone = Open();
    ASSERT_TRUE(phone.Boot());
    EXPECT_EQ(phone.coins(), 20);
    EXPECT_FALSE(phone.save.isRestartRequired());
}

TEST_F(SaveTest, APullInMidRunIsNotWrittenOverAndAsksForARestart) {
    LinkTwoDevices();
    int notices = 0;
    CloudSyncSaveService::restartRequiredEvent.Subscribe([&] { ++notices; });
    {
        Session phone = Open(), tablet = Open("tablet");
        phone.Boot();
        tablet.Boot();
        tablet.Earn(50);
        tablet.Sync();
        ASSERT_TRUE(phone.Sync());
        phone.Earn(11);
        phone.save.Flush();
        phone.Sync();
    }
    EXPECT_EQ(notices, 1);
    Session phone = Open();
    phone.Boot();
    EXPECT_EQ(phone.coins(), 50);
}

TEST_F(SaveTest, AForcedPullHappensOnceAndSkipsKeysThatWouldBreakTheMirror) {
    LinkTwoDevices();
    folder.Write(RECORD, R"({"force-pull-cloud-data": true, "cloud-save-time-local": 5, "coins": "7",
                             "a,b": "1", "key-list": "x", "linked-google": "0"})");
    EXPECT_TRUE(Open().Boot());

    Session phone = Open();
    EXPECT_TRUE(phone.save.isGoogleLinked());
    EXPECT_EQ(phone.platform->preferences->GetString("cloud-save-key-list"), "coins");
    EXPECT_EQ(phone.coins(), 7);
    phone.Earn(8);
    phone.Boot();
    EXPECT_EQ(phone.coins(), 8);
}

// The save's time never goes back: what is played with the clock set back, also after a kill and a start while it is
// still back, stays newer than what the cloud got before, so a sync sends it rather than bringing the older save back.
TEST_F(SaveTest, PlayWithTheClockSetBackStaysNewerThanTheCloud) {
    LinkTwoDevices();
    {
        Session phone = Open();
        phone.Boot();
        phone.Earn(20);
        ASSERT_TRUE(phone.Sync());
        Clock::Advance(-3600);
        phone.Earn(30);
        phone.Sync();
        EXPECT_EQ(phone.coins(), 30);
        EXPECT_FALSE(phone.save.isRestartRequired());
        phone.Earn(40);
    }
    // Killed: the next start takes no moment from this run.
    Restart::ResetEverything();
    Session phone = Open();
    phone.Boot();
    EXPECT_EQ(phone.coins(), 40);
}

// The tablet's clock is ahead by some days while it plays and syncs; then the phone plays and syncs, and starts again.
class FarClockTest : public SaveTest {
protected:
    int CoinsAfterPlayWithTheTabletAhead(int daysAhead) {
        LinkTwoDevices();
        {
            Clock::Advance(daysAhead * 86400.0);
            Session tablet = Open("tablet");
            tablet.Boot();
            tablet.Earn(30);
            EXPECT_TRUE(tablet.Sync());
            Clock::Advance(-daysAhead * 86400.0);
        }
        Restart::ResetEverything();
        {
            Session phone = Open();
            phone.Boot();
            phone.Earn(phone.coins() + 2000);
            phone.save.Flush();
            phone.Sync();
            EXPECT_FALSE(phone.save.isRestartRequired());
        }
        Restart::ResetEverything();
        Session phone = Open();
        phone.Boot();
        return phone.coins();
    }
};

// A device whose clock is further ahead than a stored moment may be leaves the cloud a time that nothing played on
// another device reaches: there what is played since stays, and goes to the cloud with its own time.
TEST_F(FarClockTest, ACloudCopyFromAClockTooFarAheadNeverWinsOverThePlayHere) {
    EXPECT_EQ(CoinsAfterPlayWithTheTabletAhead(402), 2010);
}

TEST_F(FarClockTest, ACloudCopyFromAClockLessFarAheadIsTakenAndPlayedOn) {
    EXPECT_EQ(CoinsAfterPlayWithTheTabletAhead(148), 2030);
}

// A damaged save time stands for the last sync: it neither lets an older or empty cloud replace what was played since,
// nor keeps a newer one from another device out.
TEST_F(SaveTest, ADamagedSaveTimeCountsAsTheLastSync) {
    const auto damage = [&](const char* time) {
        Session run = Open();
        run.platform->preferences->SetString("cloud-save-time-local", time);
        run.platform->preferences->Commit();
    };
    LinkTwoDevices();
    Open().Earn(20);
    for (const char* time : {"-7", "", "garbled", "9223372036854775807"}) {
        damage(time);
        Session phone = Open();
        EXPECT_TRUE(phone.Boot()) << time;
        EXPECT_EQ(phone.coins(), 20) << time;
    }
    fs::remove_all(folder / "cloud");
    damage("-7");
    {
        Session phone = Open();
        phone.Boot();
        EXPECT_EQ(phone.coins(), 20);
    }

    {
        Session tablet = Open("tablet");
        tablet.Boot();
        tablet.Earn(30);
        tablet.Sync();
    }
    damage("9223372036854775807");
    Session phone = Open();
    phone.Boot();
    EXPECT_EQ(phone.coins(), 30);
}

// A record nested as deep as 100,000 arrays is one that cannot be read, and stays as it is; a save time as low as a
// number goes neither overflows nor keeps this device's play from the cloud.
TEST_F(SaveTest, ACloudRecordNestedTooDeepOrTimedAtTheLowestStopsNoStart) {
    LinkTwoDevices();
    const std::string deep = fmt::format(R"({{"cloud-save-time-local": "1", "coins": "5", "deep": {}{}}})",
                                         std::string(100'000, '['), std::string(100'000, ']'));
    folder.Write(RECORD, deep);
    InAChild("nested", [&] {
        Session phone = Open();
        EXPECT_FALSE(phone.Boot());
        EXPECT_EQ(phone.coins(), 10);
        phone.Earn(11);
        EXPECT_FALSE(phone.Sync());
    });
    EXPECT_EQ(folder.Read(RECORD), deep);

    folder.Write(RECORD, R"({"cloud-save-time-local": "-9223372036854775808", "coins": "5"})");
    InAChild("timed at the lowest", [&] {
        EXPECT_TRUE(Open("new-tablet").Link());
        Session tablet = Open("new-tablet");
        tablet.Boot();
        tablet.Earn(6);
        EXPECT_TRUE(tablet.Sync());
        EXPECT_EQ(tablet.coins(), 6);
    });
    EXPECT_THAT(folder.Read(RECORD), testing::HasSubstr(R"("coins": "6")"));
}

TEST_F(SaveTest, ALinkThatFailsAtAnyStepSaysSoAndKeepsTheStore) {
    LinkTwoDevices();
    using enum ServiceCall;
    for (const ServiceCall call : {GamesAuthenticate, CloudInitialize, AccountSignIn, CloudLoad, CloudSave}) {
        Session run = Open(fmt::format("device-{}", static_cast<int>(call)));
        run.Earn(3);
        run.platform->answers.SetFailing(call);
        log.lines.clear();
        EXPECT_FALSE(run.Link());
        // The sign-in's own failures are logged as errors; a sync that fails says nothing more than its answer.
        EXPECT_EQ(log.Count("CloudSyncSaveService - The services are unavailable"), call == CloudInitialize);
        EXPECT_EQ(log.Count("could not be reached"), call == AccountSignIn);
        EXPECT_EQ(log.Count("Sign-in google error - The account service could not be reached"), call == AccountSignIn);

        // No later sync makes up for it unasked, but the player can try again.
        run.platform->answers.SetFailing(call, false);
        EXPECT_FALSE(run.Sync());
        EXPECT_EQ(run.coins(), 3);
        EXPECT_TRUE(run.Link());
        EXPECT_EQ(run.coins(), 10);
    }

    Session slow = Open("slow");
    slow.platform->answers.SetDelay(GamesAuthenticate, 61);
    EXPECT_FALSE(slow.Link(63));
    EXPECT_FALSE(slow.save.isGoogleLinked());
    EXPECT_FALSE(slow.Await(&ICloudSaveService::LinkToApple));
    EXPECT_EQ(log.Count("identity-"), 0);

    // The minute is the game's own time, which stands still while the game is covered.
    Session covered = Open("covered");
    covered.platform->answers.SetDelay(GamesAuthenticate, 61);
    bool linked = false;
    covered.save.LinkToGoogle([&](bool success) { linked = success; });
    for (int frame = 0; frame < 62 * 60; ++frame) {
        covered.platform->BeginFrame(1.0 / 60, 0);
        covered.platform->EndFrame();
    }
    covered.Run();
    EXPECT_TRUE(linked);
}

// A save made while the link's sync is on its way puts the new link on the device; the sync failing takes it off.
TEST_F(SaveTest, ALinkWhoseSyncFailsLeavesNoLinkOnTheDevice) {
    {
        Session phone = Open();
        phone.platform->answers.SetFailing(ServiceCall::CloudSave);
        phone.platform->answers.SetDelay(ServiceCall::CloudSave, 1);
        std::vector<bool> answers;
        phone.save.LinkToGoogle([&](bool linked) { answers.push_back(linked); });
        phone.Run(0.3);
        ASSERT_TRUE(answers.empty());
        phone.Earn(4);
        phone.Run(2);
        EXPECT_EQ(answers, std::vector<bool>{false});
    }
    Session again = Open();
    EXPECT_FALSE(again.save.isGoogleLinked());
    EXPECT_EQ(again.coins(), 4);
}

TEST_F(SaveTest, FacebookAndAppleSayNoAtTheEndOfTheFrameTheyAreAskedIn) {
    {
        Session phone = Open();
        std::vector<bool> answers;
        phone.save.LinkToFacebook([&](bool linked) { answers.push_back(linked); });
        phone.save.LinkToApple([&](bool linked) { answers.push_back(linked); });
        EXPECT_TRUE(answers.empty());
        phone.platform->EndFrame();
        EXPECT_EQ(answers, (std::vector<bool>{false, false}));
        EXPECT_FALSE(phone.save.isFacebookLinked() || phone.save.isAppleLinked());
        phone.platform->preferences->SetInt("cloud-save-linked-facebook", 1);
        phone.platform->preferences->Commit();
    }

    // A Facebook link kept from an earlier game fails its sign-in at the end of the frame that hears the services.
    Session again = Open();
    again.platform->BeginFrame(1.0 / 60, 1.0 / 60);
    EXPECT_FALSE(again.save.isReady());
    again.platform->EndFrame();
    EXPECT_TRUE(again.save.isReady());
    EXPECT_EQ(log.Count("Sign-in facebook failed"), 1);
}

TEST_F(SaveTest, WithoutTheCloudTheGameStartsFromTheDeviceAndSignsInLater) {
    LinkTwoDevices();
    Session phone = Open();
    phone.platform->answers.SetFailing(ServiceCall::AccountSignIn);
    EXPECT_FALSE(phone.Boot());
    phone.Earn(12);

    phone.platform->answers.SetFailing(ServiceCall::AccountSignIn, false);
    EXPECT_FALSE(phone.Sync());
    EXPECT_TRUE(phone.save.isUpToDate());

    // A record that cannot be read is not taken for an empty one.
    folder.Write(RECORD, "{ torn");
    EXPECT_FALSE(phone.Sync());
    EXPECT_EQ(folder.Read(RECORD), "{ torn");
}

}  // namespace

// The copy of the save must never take the room that the save itself needs.
TEST_F(SaveTest, ACopyIsOnlyMadeWhenTheDiskHasRoomForItAndTheSave) {
    const SmallDisk disk(folder / "disk", 2048);
    if (!disk.mounted()) GTEST_SKIP() << "No small disk can be mounted here";
    const std::string diary(300'000, 'd');
    {
        Session run(folder / "disk/phone");
        run.save.SetValue("diary", diary);
        run.Earn(1);
    }
    disk.LeaveRoom(200'000);
    {
        Session run(folder / "disk/phone");
        EXPECT_FALSE(fs::exists(folder / "disk/phone/save-last-good.db.new"));
        run.Earn(2);
        EXPECT_FALSE(run.platform->preferences->isFailing());

        disk.LeaveRoom(0);
        run.Earn(3);
        run.Run(0.1);
        EXPECT_TRUE(run.platform->preferences->isFailing());
        disk.Empty();
        run.Run(1.1);
        EXPECT_FALSE(run.platform->preferences->isFailing());
    }
    Session run(folder / "disk/phone");
    EXPECT_EQ(run.coins(), 3);
    EXPECT_EQ(run.save.GetValue<std::string>("diary"), diary);
}

// A long run on a nearly full disk: the save's log never takes the room that the save needs, so a disk with room for
// the save keeps every value that the run wrote.
TEST_F(SaveTest, ALongRunOnANearlyFullDiskKeepsWhatItWrote) {
    const SmallDisk disk(folder / "disk", 8192);
    if (!disk.mounted()) GTEST_SKIP() << "No small disk can be mounted here";
    Session(folder / "disk/phone").Earn(1);
    for (const std::uintmax_t room : {2'500'000, 1'000'000}) {
        disk.Empty();
        disk.LeaveRoom(room);
        {
            Session run(folder / "disk/phone");
            for (int level = 1; level <= 1500; ++level) {
                run.save.SetValue(fmt::format("level-{}-{}", room, level), level);
                run.Earn(level);
            }
            EXPECT_FALSE(run.platform->preferences->isFailing()) << room;
        }
        Session run(folder / "disk/phone");
        EXPECT_EQ(run.coins(), 1500) << room;
        EXPECT_EQ(run.save.GetValue<int>(fmt::format("level-{}-1500", room)), 1500) << room;
    }
}

// A kill while the copy was written leaves a part of it, which must not go on taking the room that copies need.
TEST_F(SaveTest, APartOfACopyLeftByAKillIsRemovedAtTheNextStart) {
    const SmallDisk disk(folder / "disk", 2048);
    if (!disk.mounted()) GTEST_SKIP() << "No small disk can be mounted here";
    {
        Session run(folder / "disk/phone");
        run.save.SetValue("diary", std::string(300'000, 'd'));
        run.Earn(1);
    }
    folder.Write("disk/phone/save-last-good.db.new", std::string(900'000, 'p'));
    disk.LeaveRoom(700'000);
    const Session run(folder / "disk/phone");
    EXPECT_FALSE(fs::exists(folder / "disk/phone/save-last-good.db.new"));
    EXPECT_TRUE(fs::exists(folder / "disk/phone/save-last-good.db"));
    EXPECT_EQ(log.Count("nearly full"), 0);
}

// Where the disk cannot be mounted small, a limit on the size of files fails the copy's write as a full disk does.
TEST_F(SaveTest, ACopyThatCannotBeWrittenLeavesNoPartOfItself) {
    {
        Session run = Open();
        run.save.SetValue("diary", std::string(100'000, 'd'));
        run.Earn(1);
    }
    rlimit roomy{};
    getrlimit(RLIMIT_FSIZE, &roomy);
    const rlimit full{20'000, roomy.rlim_max};
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
    const int coins = Open().coins();
    setrlimit(RLIMIT_FSIZE, &roomy);
    std::signal(SIGXFSZ, handler);

    EXPECT_EQ(coins, 1);
    EXPECT_FALSE(fs::exists(folder / "phone/save-last-good.db.new"));
    EXPECT_EQ(log.Count("No copy of the save could be kept"), 1);
}

// A save damaged during a long run, or its copy with it, costs no more than ten minutes of play.
TEST_F(SaveTest, TheCopiesAreRefreshedInPlayAndTheOlderOneIsKept) {
    Open().Earn(1);
    {
        Session run = Open();
        run.Earn(2);
        run.Run(601);
        run.Earn(3);
    }
    folder.Write("phone/save.db", "damaged in a long run");
    {
        Session run = Open();
        EXPECT_EQ(run.platform->saveRecovery, Recovery::FromCopy);
        EXPECT_EQ(run.coins(), 2);
    }
    folder.Write("phone/save.db", "damaged again");
    folder.Write("phone/save-last-good.db", "and the copy too");
    Session run = Open();
    EXPECT_EQ(run.platform->saveRecovery, Recovery::FromCopy);
    EXPECT_EQ(run.coins(), 1);
}

// Whoever removes or replaces the folder, the game's whole store ends up at its path, and never another save's log.
TEST_F(SaveTest, ASaveFolderRemovedOrReplacedInPlayIsWrittenAnew) {
    const fs::path phone = folder / "phone";
    {
        Session tablet = Open("tablet");
        tablet.Earn(50);
        tablet.save.SetValue("name", "Tablet");
        tablet.Run(0.1);
        fs::copy(folder / "tablet", folder / "other-save");
        ASSERT_TRUE(fs::exists(folder / "other-save/save.db-wal"));
    }
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"removed", [&] { fs::remove_all(phone); }},
        {"replaced by another save",
         [&] {
             fs::rename(phone, folder / "phone-away");
             fs::copy(folder / "other-save", phone);
         }},
    };
    for (const auto& [what, removeOrReplace] : cases) {
        {
            Session run = Open();
            run.save.SetValue("name", "Phone");
            run.Earn(1);
            removeOrReplace();
            run.Earn(2);
            EXPECT_FALSE(run.platform->preferences->isFailing()) << what;
        }
        Session run = Open();
        EXPECT_EQ(run.platform->saveRecovery, Recovery::None) << what;
        EXPECT_EQ(run.coins(), 2) << what;
        EXPECT_EQ(run.save.GetValue<std::string>("name"), "Phone") << what;
        fs::remove_all(folder / "phone-away");
    }

    // Where no folder can be made, the player is told, and the save catches up once it can.
    {
        Session run = Open();
        fs::remove_all(phone);
        folder.Write("phone", "a file where the folder was");
        run.Earn(3);
        EXPECT_TRUE(run.platform->preferences->isFailing());
        fs::remove(phone);
        run.Run(1.1);
        EXPECT_FALSE(run.platform->preferences->isFailing());
    }
    EXPECT_EQ(Open().coins(), 3);
}

// A power loss can leave the log emptied, cut to its header or garbled, and the file alone then lacks what only the log
// held. The copies made after a purchase hold it: the start goes on from the newer one, and the player is told.
TEST_F(SaveTest, ASaveWhoseLogWasLostGoesOnFromItsNewerCopy) {
    Open().Earn(1);
    {
        Session run = Open();
        run.Earn(2);
        run.platform->preferences->KeepEveryCopy();
        run.Run(0.1);
        fs::copy(folder / "phone", folder / "power-loss");
        ASSERT_GT(fs::file_size(folder / "power-loss/save.db-wal"), 32u);
    }
    const std::pair<const char*, std::function<void(const fs::path&)>> damages[] = {
        {"whole", [](const fs::path&) {}},
        {"emptied", [](const fs::path& log) { fs::resize_file(log, 0); }},
        {"cut to its header", [](const fs::path& log) { fs::resize_file(log, 32); }},
        {"a byte changed at 40",
         [](const fs::path& log) {
             std::fstream file(log, std::ios::in | std::ios::out | std::ios::binary);
             file.seekg(40);
             const char byte = static_cast<char>(file.get() ^ 1);
             file.seekp(40);
             file.put(byte);
         }},
    };
    for (const auto& [what, damage] : damages) {
        fs::remove_all(folder / "phone");
        fs::copy(folder / "power-loss", folder / "phone");
        damage(folder / "phone/save.db-wal");
        {
            Session run = Open();
            EXPECT_EQ(run.coins(), 2) << what;
            const bool whole = what == std::string_view("whole");
            EXPECT_EQ(run.platform->saveRecovery, whole ? Recovery::None : Recovery::FromCopy) << what;
            EXPECT_EQ(fs::exists(folder / "phone/save-damaged-1.db"), !whole) << what;
            run.Earn(3);
        }
        Session run = Open();
        EXPECT_EQ(run.platform->saveRecovery, Recovery::None) << what;
        EXPECT_EQ(run.coins(), 3) << what;
    }
}

// What a player or a program leaves at the save's own names stops no start: the copies take over from a save that
// cannot be read, and the game saves again.
TEST_F(SaveTest, WhatStandsAtTheSaveFilesNamesStopsNoStart) {
    Open().Earn(1);
    Open().Earn(2);
    fs::copy(folder / "phone", folder / "before");
    const fs::path phone = folder / "phone";
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"the save unreadable", [&] { fs::permissions(phone / "save.db", fs::perms::none); }},
        {"the save a link to itself",
         [&] {
             fs::remove(phone / "save.db");
             fs::create_symlink("save.db", phone / "save.db");
         }},
        {"the save garbled beside a folder at its draft's name",
         [&] {
             folder.Write("phone/save.db", "garbled");
             fs::create_directories(phone / "save.db.new/kept");
         }},
        {"the journal a named pipe",
         [&] {
             fs::remove(phone / "services.log");
             ASSERT_EQ(mkfifo((phone / "services.log").c_str(), 0644), 0);
         }},
    };
    for (const auto& [what, hostile] : cases) {
        fs::remove_all(phone);
        fs::copy(folder / "before", phone);
        hostile();
        InAChild(what, [&, what = std::string(what)] {
            GiveUpRootsRights();
            {
                Session run = Open();
                const bool journal = what == "the journal a named pipe";
                EXPECT_EQ(run.platform->saveRecovery, journal ? Recovery::None : Recovery::FromCopy) << what;
                EXPECT_EQ(run.coins(), journal ? 2 : 1) << what;
                run.Earn(3);
            }
            Session run = Open();
            EXPECT_EQ(run.platform->saveRecovery, Recovery::None) << what;
            EXPECT_EQ(run.coins(), 3) << what;
            EXPECT_FALSE(run.platform->preferences->isFailing()) << what;
            if (what.ends_with("draft's name")) EXPECT_TRUE(fs::exists(phone / "save.db.new-1/kept"));
        });
    }
}

// Another program may hold the cloud's folder for as long as it likes: the game goes on without the cloud, and a
// request to stop is answered at once.
TEST_F(SaveTest, ACloudFolderHeldElsewhereHoldsNothingUpForLong) {
    Session phone = Open();
    ASSERT_TRUE(phone.Link());
    const fs::path records = folder / "cloud/players";
    const pid_t holder = fork();
    if (holder == 0) {
        const FolderLock lock(records, FolderLock::Mode::Wait);
        std::this_thread::sleep_for(std::chrono::seconds(8));
        _exit(0);
    }
    const auto held = [&] {
        try {
            const FolderLock probe(records, FolderLock::Mode::FailIfHeld);
            return false;
        } catch (const std::system_error&) {
            return true;
        }
    };
    while (!held()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const auto secondsToFailASync = [&] {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(phone.Sync());
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    EXPECT_LT(secondsToFailASync(), 4);

    Application::CatchStopSignals();
    std::raise(SIGTERM);
    EXPECT_LT(secondsToFailASync(), 0.5);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, SIG_DFL);
    Restart::ResetEverything();

    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    EXPECT_TRUE(phone.Sync());
}

TEST_F(SaveTest, AnEmptyPieceOfTheKeyListIsAKeyOfItsOwn) {
    {
        Session run = Open();
        run.platform->preferences->SetString("cloud-save-key-list", "a,,b");
        run.platform->preferences->SetString("cloud-save-", "5");
        run.platform->preferences->Commit();
    }
    EXPECT_EQ(Open().save.GetValue<int>(""), 5);
}
