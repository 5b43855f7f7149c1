#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "core/main_model.h"
#include "core/save/cloud_sync_save_service.h"
#include "engine/time/clock.h"
#include "platform/platform.h"
#include "support/log_capture.h"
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
            platform->BeginFrame(1.0 / 60);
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
        tablet.Earn(99);
        ASSERT_TRUE(tablet.Link());
        EXPECT_EQ(tablet.save.GetValue<int>("only-here"), 0);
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

TEST_F(SaveTest, ALinkThatFailsAtAnyStepSaysSoAndKeepsTheStore) {
    LinkTwoDevices();
    using enum ServiceCall;
    for (const ServiceCall call : {GamesAuthenticate, CloudInitialize, AccountSignIn, CloudLoad, CloudSave}) {
        Session run = Open(fmt::format("device-{}", static_cast<int>(call)));
        run.Earn(3);
        run.platform->answers.SetFailing(call);
        EXPECT_FALSE(run.Link());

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
