#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>

#include "app/game.h"
#include "castle/looting/loot_controller.h"
#include "castle/looting/loot_model.h"
#include "core/boot/game_asset_manager.h"
#include "core/config_loader.h"
#include "core/description_config.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/resource_config.h"
#include "core/save/save_service.h"
#include "engine/app/application.h"
#include "engine/app/headless.h"
#include "engine/app/raw_input.h"
#include "engine/assets/data_files.h"
#include "engine/assets/data_node.h"
#include "engine/base/strings.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "platform/device.h"
#include "platform/local/save_file.h"
#include "platform/platform.h"
#include "platform/purchase_service.h"
#include "services/system_controller.h"
#include "store/iap_manager.h"
#include "support/log_capture.h"

namespace {

namespace fs = std::filesystem;

// Whole runs of the game on a save folder of their own.
class BootTest : public testing::Test {
protected:
    void SetUp() override {
        Restart::ResetEverything();
        fs::remove_all(m_folder);
    }

    void TearDown() override {
        m_game.reset();
        DataFiles::SetRoot(m_shippedData);
        fs::remove_all(m_folder);
    }

    // A run that is still going ends as in a crash.
    void Open(DateTime now = {2026, 4, 15, 12}) {
        m_game.reset();
        m_game.emplace(GameOptions{m_folder / m_device, m_folder / "cloud", {}, 1, now});
        Platform::Get().remoteOverrides["CUTSCENE_START_GAME"] = "false";
    }

    void Play(DateTime now = {2026, 4, 15, 12}) {
        Open(now);
        m_game->Start();
        Headless::Run(3.4);
        ASSERT_EQ(Scene::name(), "scenes/game");
    }

    static ICloudSaveService& save() { return ConfigLoader::instance().cloudSave(); }

    static void LinkToCloud() {
        save().LinkToGoogle([](bool success) { EXPECT_TRUE(success); });
        Headless::Run(10);
    }

    // The phone saves 40 gems to the cloud; the tablet then links in mid-battle and pulls them.
    void PullOnASecondDevice() {
        Play();
        GameController::UpdateTotalGem(40);
        LinkToCloud();
        m_game->Quit();
        m_device = "tablet";
        Play();
        LinkToCloud();
    }
    static const Image& ImageNamed(std::string_view name) { return *Scene::FindByName(name)->Get<Image>(); }
    static bool ShowsPanel(std::string_view name) { return Scene::FindByName(name)->Find("panel")->active(); }

    const fs::path m_folder = fs::temp_directory_path() / ("marrowfen-boot-" + std::to_string(getpid()));
    const fs::path m_shippedData = DataFiles::root();
    std::string m_device = "phone";
    std::optional<Game> m_game;
};

TEST_F(BootTest, TheLoadingScreenStaysThreeSecondsAndThenGivesWayToTheGame) {
    Open();
    m_game->Start();
    Headless::Run(2.9);
    ASSERT_EQ(Scene::name(), "scenes/loading");
    EXPECT_NEAR(ImageNamed("process").fill(), 0.82, 0.02);
    // The splash, the title, the bar and its loading line: no motto under the title.
    EXPECT_EQ(Scene::FindByName("motto"), nullptr);
    EXPECT_EQ(MainModel::lastTimePlayStr(), "");

    Headless::Run(0.5);
    EXPECT_EQ(Scene::name(), "scenes/game");
    EXPECT_EQ(MainModel::lastTimePlayStr(), "04/15/2026");
    EXPECT_GT(MainModel::totalStats[PlayerStats::HP], 0);
    EXPECT_FALSE(ShowsPanel("save-notice"));
}

// The services hear their signals at the ends of the first five frames. Once the screen lets the game in, the day has
// rolled over 0.1 s of bar before the user data is loaded, and the boot loader takes the frame after the one that finds
// it let in: the game scene stands at the start of the next.
TEST_F(BootTest, TheServicesStartOneFrameApartAndTheGameComesInTwoFramesAfterItIsLet) {
    Open();
    std::vector<std::string> heard;
    int frame = 0;
    const auto record = [&](Event<>& event, const char* name) {
        event.Subscribe([&heard, &frame, name] { heard.push_back(fmt::format("{} {}", name, frame)); });
    };
    record(SystemController::initBundleEvent, "bundle");
    record(SystemController::initAnalyticsEvent, "analytics");
    record(SystemController::initAttributionEvent, "attribution");
    record(SystemController::initAdsEvent, "ads");
    record(SystemController::initFacebookEvent, "social");
    m_game->Start();
    int rolledOver = 0;
    int loaded = 0;
    while (Scene::name() == "scenes/loading" && frame < 400) {
        ++frame;
        Headless::Step();
        if (!rolledOver && !MainModel::lastTimePlayStr().empty()) rolledOver = frame;
        if (!loaded && MainModel::totalStats[PlayerStats::HP] > 0) loaded = frame;
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"bundle 1", "analytics 2", "attribution 3", "ads 4", "social 5"}));
    EXPECT_EQ(rolledOver, 181) << "3 s shown";
    EXPECT_EQ(loaded, rolledOver + 6);
    EXPECT_EQ(frame, loaded + 3);
}

TEST_F(BootTest, ASplashNumberOutsideTheListTakesTheNearest) {
    for (const auto& [number, sprite] : {std::pair{-4, "splash/0"}, {7, "splash/1"}}) {
        Open();
        Platform::Get().preferences->SetInt("SPLASH_SCREEN_ID", number);
        m_game->Start();
        EXPECT_EQ(ImageNamed("image-bg").sprite(), sprite);
    }
}

TEST_F(BootTest, QuittingSavesWithTheGateOffAndACrashKeepsTheLastGatedWrite) {
    Play();
    MainModel::canSaveCoinAndStatsLevel = false;
    MainModel::totalGem.Set(40);
    m_game->Quit();

    Play();
    EXPECT_EQ(MainModel::totalGem(), 40);
    MainModel::canSaveCoinAndStatsLevel = true;
    MainModel::totalGem.Set(50);
    Headless::Step();

    Play();
    EXPECT_EQ(MainModel::totalGem(), 50);
}

TEST_F(BootTest, ABrokenTableStopsTheStartByNameAndLeavesTheSaveAlone) {
    Play();
    MainModel::totalGem.Set(40);
    m_game->Quit();

    const fs::path data = m_folder / "data";
    fs::create_directories(data);
    fs::copy(fs::canonical(m_shippedData / "config"), data / "config", fs::copy_options::recursive);
    for (const fs::path& entry : fs::directory_iterator(m_shippedData)) {
        if (entry.filename() != "config") fs::create_symlink(fs::absolute(entry), data / entry.filename());
    }
    std::ofstream(data / "config/magic-item-config.json") << "{";
    DataFiles::SetRoot(data);

    Open();
    const std::string savedAt = Platform::Get().preferences->GetString("cloud-save-time-local");
    m_game->Start();
    try {
        Headless::Run(4);
        FAIL() << "The game started.";
    } catch (const DataError& error) {
        EXPECT_NE(std::string_view(error.what()).find("magic-item-config"), std::string_view::npos) << error.what();
    }

    Open();
    EXPECT_EQ(Platform::Get().preferences->GetString("cloud-save-time-local"), savedAt);
    EXPECT_EQ(MainModel::totalGem(), 40);
}

TEST(Catalogues, ALookUpTakesTheFirstRecordOfItsKindAndNothingWithoutOne) {
    ResourceConfig resources;
    resources.resources = {{.resourceType = ResourceType::Fork, .icon = SpriteName("resources/fork")},
                           {.resourceType = ResourceType::Fork, .icon = SpriteName("resources/gem")}};
    EXPECT_EQ(resources.GetIconResource(ResourceType::Fork), "resources/fork");
    EXPECT_TRUE(resources.GetIconResource(ResourceType::Powder).empty());
    EXPECT_EQ(resources.GetResource(ResourceType::Powder), nullptr);

    // The inline tag is the record's own, whatever its icon.
    resources.Read(
        DataNode::Parse(R"({"resources": [{"resourceType": "Fork", "nameKey": "RESOURCE_FORK", "icon": "resources/fork",
                                                      "spriteAssetText": "<sprite name=\"inline/fork\">"}]})"));
    EXPECT_EQ(resources.GetSpriteAssetText(ResourceType::Fork), R"(<sprite name="inline/fork">)");

    DescriptionConfig descriptions;
    descriptions.descriptions = {{.localeNameKey = TextKey("FIRST"), .type = DescriptionType::Fork},
                                 {.localeNameKey = TextKey("SECOND"), .type = DescriptionType::Fork}};
    EXPECT_EQ(descriptions.GetDescriptionData(DescriptionType::Fork)->localeNameKey, "FIRST");
    EXPECT_EQ(descriptions.GetDescriptionData(DescriptionType::Powder), nullptr);
}

TEST_F(BootTest, ANewPlayerHasTheDefaultsAndEveryRewardHasAFace) {
    Play();
    EXPECT_EQ(save().GetValue<std::string>("current-skills"), GameConstant::DEFAULT_SKILLS);
    for (const char* key : {"music-setting", "sound-setting", "vibration-setting"}) {
        EXPECT_EQ(save().GetValue<int>(key), 1) << key;
    }
    const ConfigLoader& configs = ConfigLoader::instance();
    for (ResourceType type : ValuesOf<ResourceType>()) {
        EXPECT_FALSE(configs.resourceConfig->GetIconResource(type).empty()) << NameOf(type);
    }
    for (DescriptionType type : ValuesOf<DescriptionType>()) {
        EXPECT_TRUE(type == DescriptionType::None || configs.descriptionConfig->GetDescriptionData(type))
            << NameOf(type);
    }
}

TEST_F(BootTest, TheGameStartsWhenEverySavedValueIsNonsense) {
    const LogCapture quiet;
    Play();
    m_game->Quit();

    Open();
    const std::string keys = Platform::Get().preferences->GetString("cloud-save-key-list");
    for (std::string_view key : SplitWords(keys, ",")) save().SetValue(key, "x;:#");
    save().Flush();

    Play();
    Headless::Run(10);
    EXPECT_GT(MainModel::totalCoin(), 0);
    EXPECT_EQ(save().GetValue<std::string>("main-stats-unreadable"), "x;:#");
}

TEST_F(BootTest, ProgressTravelsToASecondDeviceThatLinksInMidBattleAndBack) {
    PullOnASecondDevice();
    // The battle goes on after the pull, and none of it may reach the save.
    GameController::UpdateTotalGem(1);
    m_game->Quit();

    Play();
    EXPECT_EQ(MainModel::totalGem(), 40);
    Headless::Run(20);
    GameController::UpdateTotalGem(2);
    m_game->Quit();

    m_device = "phone";
    Play();
    EXPECT_EQ(MainModel::totalGem(), 42);
    EXPECT_FALSE(save().isRestartRequired());
}

// A kill with the clock set back costs no more than a quit: the next start, the clock still back, goes on from the
// moment of the last save. Nothing that a start writes before its game is loaded puts the set-back clock in that
// moment's place: neither the first sync of an account linked to the cloud, nor a start sent to the background and
// killed on its loading screen.
TEST_F(BootTest, AKillWithTheClockSetBackLeavesNoMoreOfABoostThanWasBought) {
    const auto boostLeft = [] { return LootModel::GetBoostEnd() - Clock::Latest().epochSeconds(); };
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "linked to the cloud" : "not linked");
        m_game.reset();
        fs::remove_all(m_folder);
        Play();
        if (linked) LinkToCloud();
        LootController::UpdateTimeBoostEnd(3600);
        m_game->Quit();

        // An hour back, a minute of play saved at the end of its frame, and a kill.
        Play(Clock::Now().AddSeconds(-3600));
        Headless::Run(60);
        GameController::UpdateTotalGem(1);
        save().SaveAtEndOfFrame();
        Headless::Step();
        const double due = boostLeft();
        ASSERT_LT(due, 3600 - 60);

        Play(Clock::Now());
        EXPECT_LE(boostLeft(), due);
        const double dueAgain = boostLeft();

        Open(Clock::Now());
        m_game->Start();
        Headless::Run(1);
        ASSERT_EQ(Scene::name(), "scenes/loading");
        Application::SetPaused(true);
        Play(Clock::Now());
        EXPECT_LE(boostLeft(), dueAgain);
    }
}

TEST_F(BootTest, ThePlayerIsToldOfASaveThatHadToBeRestored) {
    Open();
    Platform::Get().saveRecovery = Platform::SaveRecovery::FromCopy;
    m_game->Start();
    Headless::Run(3.4);
    EXPECT_TRUE(ShowsPanel("save-notice"));
}

// The back key closes the notice as its button does, and only the next one reaches the screen beneath.
TEST_F(BootTest, TheBackKeyClosesTheSaveNoticeBeforeAnythingBeneathIt) {
    Open();
    Platform::Get().saveRecovery = Platform::SaveRecovery::FromCopy;
    m_game->Start();
    Headless::Run(3.4);
    ASSERT_TRUE(ShowsPanel("save-notice"));
    const auto asksToQuit = [] {
        const Node* dialog = Scene::FindByName("quit-game");
        return dialog && dialog->activeInScene();
    };
    Input::Handle({.kind = RawInput::Kind::Back});
    Headless::Run(0.5);
    EXPECT_FALSE(ShowsPanel("save-notice"));
    EXPECT_FALSE(asksToQuit());

    Input::Handle({.kind = RawInput::Kind::Back});
    Headless::Run(0.5);
    EXPECT_TRUE(asksToQuit());
}

// A warning that no longer holds would keep a player from trusting the next one.
TEST_F(BootTest, TheCannotSaveNoticeGoesOnceTheSaveIsWrittenAgain) {
    Play();
    rlimit roomy{};
    getrlimit(RLIMIT_FSIZE, &roomy);
    const rlimit full{20'000, roomy.rlim_max};
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
    save().SetValue("diary", std::string(100'000, 'x'));
    Headless::Run(0.5);
    const bool toldOfFailure = ShowsPanel("save-notice");
    setrlimit(RLIMIT_FSIZE, &roomy);
    std::signal(SIGXFSZ, handler);
    EXPECT_TRUE(toldOfFailure);

    Headless::Run(1.5);
    EXPECT_FALSE(Platform::Get().preferences->isFailing());
    EXPECT_FALSE(ShowsPanel("save-notice"));
}

// As a real store does, it keeps a purchase until the game has saved what it paid: one made while the save fails
// and lost with the run comes again at the next start, and only once.
TEST_F(BootTest, APurchaseThatCouldNotBeSavedIsHandedOverAgainAtTheNextStartOnce) {
    Play();
    const double gems = MainModel::totalGem();
    rlimit roomy{};
    getrlimit(RLIMIT_FSIZE, &roomy);
    const rlimit full{20'000, roomy.rlim_max};
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
    save().SetValue("diary", std::string(100'000, 'x'));
    Platform::Get().purchaseScreen = [](const PurchaseRequest&, auto onAnswer) { onAnswer(true); };
    IAPManager::RequestPurchase(IAPManager::PRODUCT_ID_GEM_1);
    Headless::Run(0.5);
    const double paid = MainModel::totalGem() - gems;
    const bool failing = Platform::Get().preferences->isFailing();
    setrlimit(RLIMIT_FSIZE, &roomy);
    std::signal(SIGXFSZ, handler);
    ASSERT_TRUE(failing);
    ASSERT_GT(paid, 0);

    Play();
    EXPECT_EQ(MainModel::totalGem(), gems + paid);
    EXPECT_EQ(IAPManager::productBought(), std::vector<std::string>{IAPManager::PRODUCT_ID_GEM_1});
    Headless::Run(0.5);
    EXPECT_TRUE(Platform::Get().purchases->Unfinished().empty());
    Play();
    EXPECT_EQ(MainModel::totalGem(), gems + paid);
}

// A purchase answered after a newer save has come from another device is not kept by this run, which writes nothing
// more: the store holds it, and the start on the newer save pays it.
TEST_F(BootTest, APurchaseAnsweredAfterAPullFromTheCloudIsHandedOverAtTheNextStart) {
    PullOnASecondDevice();
    ASSERT_TRUE(save().isRestartRequired());
    Platform::Get().purchaseScreen = [](const PurchaseRequest&, auto onAnswer) { onAnswer(true); };
    IAPManager::RequestPurchase(IAPManager::PRODUCT_ID_GEM_1);
    Headless::Run(0.5);
    m_game->Quit();

    Play();
    EXPECT_EQ(IAPManager::productBought(), std::vector<std::string>{IAPManager::PRODUCT_ID_GEM_1});
    EXPECT_GT(MainModel::totalGem(), 40);
    Headless::Run(0.5);
    EXPECT_TRUE(Platform::Get().purchases->Unfinished().empty());
}

// What the copy of the save holds, read as a save of its own.
TEST_F(BootTest, PausingAndQuittingRefreshTheCopyOfTheSave) {
    const auto gemsInTheCopy = [this] {
        const fs::path peek = m_folder / "peek";
        fs::remove_all(peek);
        fs::create_directories(peek);
        fs::copy_file(m_folder / m_device / "save-last-good.db", peek / "save.db");
        return Preferences(std::make_unique<SaveFile>(peek)).GetString("cloud-save-total-gem");
    };
    Play();
    GameController::UpdateTotalGem(5);
    Application::SetPaused(true);
    EXPECT_EQ(gemsInTheCopy(), "5");
    Application::SetPaused(false);
    GameController::UpdateTotalGem(6);
    m_game->Quit();
    EXPECT_EQ(gemsInTheCopy(), "11");

    Open();
    m_game->Start();
    Headless::Run(1);
    ASSERT_EQ(Scene::name(), "scenes/loading");
    MainModel::totalGem.Set(20);
    Application::SetPaused(true);
    EXPECT_EQ(gemsInTheCopy(), "20");
}

TEST_F(BootTest, TheBattleIsHeldWhileOfflineAndGoesOnAtItsOldSpeed) {
    Play();
    // The hero strikes no foe down, so that the first quest's tutorial, which holds the battle too, stays away.
    MainModel::totalStats[PlayerStats::ATK] = 0;
    GameController::UpdateBattleSpeed(2);
    Platform::Get().device->SetNetworkReachable(false);
    Headless::Run(11);
    EXPECT_EQ(MainModel::battleSpeed, 0);
    EXPECT_TRUE(ShowsPanel("offline"));

    Platform::Get().device->SetNetworkReachable(true);
    Headless::Run(5);
    EXPECT_EQ(MainModel::battleSpeed, 2);
    EXPECT_FALSE(ShowsPanel("offline"));
}

// Back online, analytics and the remote values are started once more, only when their start never completed.
TEST_F(BootTest, ReconnectingStartsAnalyticsAgainOnlyWhenItsStartFailed) {
    for (const bool ready : {false, true}) {
        SCOPED_TRACE(ready ? "started" : "never started");
        Play();
        SystemVariable::analyticsReady = ready;
        int starts = 0;
        auto listening = SystemController::initAnalyticsEvent.Subscribe([&] { ++starts; });
        Platform::Get().device->SetNetworkReachable(false);
        Headless::Run(6);
        EXPECT_EQ(starts, 0);
        Platform::Get().device->SetNetworkReachable(true);
        Headless::Run(11);
        EXPECT_EQ(starts, ready ? 0 : 1);
        listening.End();
        m_game->Quit();
    }
}

TEST_F(BootTest, APauseThatEndsWhileOfflineNeitherFreesTheBattleNorFreezesItForGood) {
    Play();
    GameController::UpdateBattleSpeed(0);
    Platform::Get().device->SetNetworkReachable(false);
    Headless::Run(6);
    GameController::UpdateBattleSpeed(1);
    Headless::Step();
    EXPECT_EQ(MainModel::battleSpeed, 0);

    Platform::Get().device->SetNetworkReachable(true);
    Headless::Run(5);
    EXPECT_EQ(MainModel::battleSpeed, 1);
}

}  // namespace
