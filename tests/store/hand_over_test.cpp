#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/game.h"
#include "core/config_loader.h"
#include "core/main_model.h"
#include "core/save/save_service.h"
#include "engine/app/headless.h"
#include "engine/base/restart.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "platform/local/local_store.h"
#include "platform/local/save_file.h"
#include "platform/platform.h"
#include "store/iap_manager.h"
#include "support/log_capture.h"

namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const fs::path& file, std::string_view text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

class StoreFileTest : public testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    // What a purchase of the pack gets from the store.
    static std::optional<std::string> Buy(Platform& platform, LocalStore& store) {
        std::optional<std::string> answer = "no answer";
        store.Purchase({.productId = IAPManager::PRODUCT_ID_GEM_1}, [&](auto token) { answer = std::move(token); });
        for (int frame = 0; frame < 5; ++frame) platform.answers.Deliver(1, 1);
        return answer;
    }

    const fs::path m_folder = fs::temp_directory_path() / ("marrowfen-store-" + std::to_string(getpid()));
    const fs::path m_file = m_folder / LocalStore::FILE_NAME;
    LogCapture m_log;
};

// A record that is there and cannot be read, that is emptied or cut short, or whose numbers cannot be counted on
// from, may hold packs paid for and would give their tokens again: the store sells nothing, hands nothing over,
// lets nothing go and leaves the file as it was.
TEST_F(StoreFileTest, ARecordThatCannotBeReadOrCountedOnIsLeftAsItIs) {
    const std::string paid = "next 2\npurchase-1 com.tinkerfall.gem.1\n";
    // No text stands for a folder in the file's place.
    const std::vector<std::string> damaged = {"",
                                              paid + "purchase-9223372036854775807 com.tinkerfall.gem.1\n",
                                              paid + "purchase-9223372036854775806 com.tinkerfall.gem.1\n",
                                              paid + "next 9223372036854775807\n",
                                              paid + "next -9223372036854775808\n",
                                              paid + "purchase-99999999999999999999 pack\n",
                                              paid + "next 0\n",
                                              paid + "purchase-x pack\n",
                                              " ",
                                              "\n",
                                              "nex",
                                              "next 1",
                                              "purchase-1 com.tinkerfall.gem.1\n",
                                              "next\npurchase-1 com.tinkerfall.gem.1\n",
                                              paid.substr(0, paid.size() - 1),
                                              paid.substr(0, paid.size() - 10)};
    for (const std::string& damage : damaged) {
        SCOPED_TRACE(damage);
        fs::remove_all(m_file);
        if (damage.empty()) {
            fs::create_directory(m_file);
        } else {
            WriteText(m_file, damage);
        }
        const std::unique_ptr<Platform> platform = Platform::InMemory();
        LocalStore store(*platform, m_file);
        EXPECT_TRUE(store.isUnreadable());
        EXPECT_TRUE(store.Unfinished().empty());
        EXPECT_FALSE(store.Finish({"purchase-1"}));
        EXPECT_EQ(Buy(*platform, store), std::nullopt);
        EXPECT_TRUE(damage.empty() ? fs::is_directory(m_file) : Contents(m_file) == damage);
        EXPECT_FALSE(fs::exists(m_folder / "purchases.new"));
    }
    EXPECT_GE(m_log.Count("the store sells nothing until they can"), damaged.size());
}

// An emptied file is damage, not a new store: it is read, and sold over, only once it is gone.
TEST_F(StoreFileTest, AnEmptiedRecordSellsOnlyOnceItIsGone) {
    WriteText(m_file, "");
    const std::unique_ptr<Platform> platform = Platform::InMemory();
    LocalStore store(*platform, m_file);
    EXPECT_EQ(Buy(*platform, store), std::nullopt);
    EXPECT_EQ(Contents(m_file), "");
    fs::remove(m_file);
    const std::optional<std::string> token = Buy(*platform, store);
    ASSERT_TRUE(token && token->starts_with("purchase-"));
    // A new file counts from anywhere up to 2^40.
    const long long number = std::stoll(token->substr(9));
    EXPECT_GE(number, 1);
    EXPECT_LE(number, 1LL << 40);
    EXPECT_EQ(Contents(m_file), "next " + std::to_string(number + 1) + "\n" + *token + " com.tinkerfall.gem.1\n");
}

// The largest numbers that can still be counted on from are read; the last token is never given.
TEST_F(StoreFileTest, TheLargestNumbersAreReadAndNoneIsCountedPastThem) {
    WriteText(m_file, "next 5\npurchase-9223372036854775805 com.tinkerfall.gem.1\n");
    const std::unique_ptr<Platform> platform = Platform::InMemory();
    LocalStore store(*platform, m_file);
    ASSERT_FALSE(store.isUnreadable());
    ASSERT_EQ(store.Unfinished().size(), 1u);
    EXPECT_EQ(Buy(*platform, store), std::nullopt);
    EXPECT_TRUE(store.Finish({"purchase-9223372036854775805"}));
    EXPECT_EQ(Contents(m_file), "next 9223372036854775806\n");
    EXPECT_FALSE(LocalStore(*platform, m_file).isUnreadable());
}

// A record that becomes readable again sells again, and keeps what it held.
TEST_F(StoreFileTest, ARecordThatCanBeReadAgainSellsAgainAndKeepsWhatItHeld) {
    fs::create_directory(m_file);
    const std::unique_ptr<Platform> platform = Platform::InMemory();
    LocalStore store(*platform, m_file);
    ASSERT_EQ(Buy(*platform, store), std::nullopt);
    fs::remove(m_file);
    WriteText(m_file, "next 4\npurchase-3 com.tinkerfall.gem.2\n");
    EXPECT_EQ(Buy(*platform, store), "purchase-4");
    EXPECT_EQ(Contents(m_file), "next 5\npurchase-3 com.tinkerfall.gem.2\npurchase-4 com.tinkerfall.gem.1\n");
}

// Tokens let go together are written once; one that could not be written stays held.
TEST_F(StoreFileTest, TokensLetGoTogetherAreWrittenOnceOrHeldAll) {
    WriteText(m_file, "next 4\npurchase-1 a\npurchase-2 b\npurchase-3 c\n");
    const std::unique_ptr<Platform> platform = Platform::InMemory();
    LocalStore store(*platform, m_file);
    fs::create_directories(m_folder / "purchases.new" / "in the way");
    EXPECT_FALSE(store.Finish({"purchase-1", "purchase-3"}));
    EXPECT_EQ(store.Unfinished().size(), 3u);
    fs::remove_all(m_folder / "purchases.new");
    EXPECT_TRUE(store.Finish({"purchase-1", "purchase-3", "purchase-9"}));
    EXPECT_EQ(Contents(m_file), "next 4\npurchase-2 b\n");
    EXPECT_TRUE(store.Finish({"purchase-1"}));
}

// Whole runs of the game on a save folder of its own, with the local store's file beside the save.
class HandOverTest : public testing::Test {
protected:
    void SetUp() override {
        Restart::ResetEverything();
        fs::remove_all(m_folder);
    }

    void TearDown() override {
        m_game.reset();
        fs::remove_all(m_folder);
    }

    // A run that is still going ends as in a crash.
    void Play() {
        m_game.reset();
        m_game.emplace(GameOptions{m_save, m_folder / "cloud", {}, 1, DateTime(2026, 4, 15, 12)});
        Platform::Get().remoteOverrides["CUTSCENE_START_GAME"] = "false";
        m_game->Start();
        Headless::Run(3.4);
        ASSERT_EQ(Scene::name(), "scenes/game");
    }

    // Buys a pack of gems, taken as soon as the store asks; `recorded` runs once the store has written it down.
    double Buy(const std::function<void()>& recorded = {}) {
        const double gems = MainModel::totalGem();
        Platform::Get().purchaseScreen = [recorded](const PurchaseRequest&, auto onAnswer) {
            onAnswer(true);
            if (recorded) recorded();
        };
        IAPManager::RequestPurchase(IAPManager::PRODUCT_ID_GEM_1);
        Headless::Run(0.5);
        return MainModel::totalGem() - gems;
    }

    static std::vector<PaidPurchase> Held() { return Platform::Get().purchases->Unfinished(); }

    static bool Told() {
        const Node* panel = Scene::FindByName("save-notice")->Find("panel");
        return panel->active() && panel->FindDescendant("message")->Get<Label>()->key() == "STORE_UNREADABLE";
    }

    // A saved value as a copy of the save holds it, read as a save of its own.
    std::string InCopy(const char* copy, const std::string& key) const {
        const fs::path peek = m_folder / "peek";
        if (!fs::exists(m_save / copy)) return "no copy";
        fs::remove_all(peek);
        fs::create_directories(peek);
        fs::copy_file(m_save / copy, peek / SaveFile::FILE_NAME);
        return Preferences(std::make_unique<SaveFile>(peek)).GetString("cloud-save-" + key);
    }

    const fs::path m_folder = fs::temp_directory_path() / ("marrowfen-hand-over-" + std::to_string(getpid()));
    const fs::path m_save = m_folder / "save";
    const fs::path m_file = m_save / LocalStore::FILE_NAME;
    std::optional<Game> m_game;
};

// The grant went into the open save while the store could not write that it let the purchase go: started again
// with the store able to write, the pack is not paid again.
TEST_F(HandOverTest, APurchaseTheStoreCouldNotLetGoIsNotPaidAgain) {
    Play();
    const double gems = MainModel::totalGem();
    const double paid = Buy([this] { fs::create_directories(m_save / "purchases.new" / "in the way"); });
    ASSERT_GT(paid, 0);
    EXPECT_EQ(Held().size(), 1u);
    fs::remove_all(m_save / "purchases.new");

    Play();
    EXPECT_EQ(MainModel::totalGem(), gems + paid);
    EXPECT_EQ(IAPManager::productBought(), std::vector<std::string>{IAPManager::PRODUCT_ID_GEM_1});
    Headless::Run(0.5);
    EXPECT_TRUE(Held().empty());

    // In a run, the next write of the save asks the store again, and once it can write it lets the purchase go.
    ASSERT_EQ(Buy([this] { fs::create_directories(m_save / "purchases.new" / "in the way"); }), paid);
    Headless::Run(1);
    EXPECT_EQ(Held().size(), 1u);
    fs::remove_all(m_save / "purchases.new");
    Headless::Run(3);
    EXPECT_TRUE(Held().empty());
}

// The store lets a purchase go only once the save and each copy that it would go back to hold the grant.
TEST_F(HandOverTest, APurchaseIsLetGoOnceEveryCopyHoldsItsGrant) {
    Play();
    const double gems = MainModel::totalGem();
    const double paid = Buy();
    ASSERT_GT(paid, 0);
    ASSERT_TRUE(Held().empty());
    for (const char* copy : {SaveFile::COPY_NAME, SaveFile::OLDER_COPY_NAME}) {
        EXPECT_EQ(InCopy(copy, IAPManager::KEY_PRODUCT_BOUGHT), IAPManager::PRODUCT_ID_GEM_1) << copy;
    }

    // Damaged with its log and its newest copy, the save goes back to the older copy, which has the pack once.
    Headless::Run(30);
    m_game.reset();
    for (const char* file : {"save.db", "save.db-wal", SaveFile::COPY_NAME}) {
        std::fstream stream(m_save / file, std::ios::in | std::ios::out | std::ios::binary);
        for (int i = 0; i < 4096 && stream; ++i) stream.put(static_cast<char>(i * 37 + 11));
    }
    Play();
    EXPECT_EQ(MainModel::totalGem(), gems + paid);
    EXPECT_EQ(IAPManager::productBought(), std::vector<std::string>{IAPManager::PRODUCT_ID_GEM_1});
}

// A store's file that comes back as a kill left it, with a purchase already granted and let go, pays nothing again.
TEST_F(HandOverTest, ATokenOnceGrantedIsNeverGrantedAgain) {
    Play();
    const double gems = MainModel::totalGem();
    std::string asKilled;
    const double paid = Buy([&] { asKilled = Contents(m_file); });
    ASSERT_GT(paid, 0);
    ASSERT_TRUE(Held().empty());
    for (int start = 0; start < 2; ++start) {
        m_game->Quit();
        WriteText(m_file, asKilled);
        Play();
        EXPECT_EQ(MainModel::totalGem(), gems + paid);
        EXPECT_EQ(IAPManager::productBought(), std::vector<std::string>{IAPManager::PRODUCT_ID_GEM_1});
        Headless::Run(0.5);
        EXPECT_TRUE(Held().empty());
    }
}

// A store's file that lists a purchase twice pays it once.
TEST_F(HandOverTest, APurchaseListedTwiceIsPaidOnce) {
    Play();
    const double gems = MainModel::totalGem();
    const double paid = Buy();
    ASSERT_GT(paid, 0);
    m_game->Quit();
    WriteText(m_file, "next 3\npurchase-2 com.tinkerfall.gem.1\npurchase-2 com.tinkerfall.gem.1\n");
    Play();
    EXPECT_EQ(MainModel::totalGem(), gems + 2 * paid);
    EXPECT_EQ(IAPManager::productBought(), std::vector<std::string>(2, IAPManager::PRODUCT_ID_GEM_1));
    Headless::Run(0.5);
    EXPECT_TRUE(Held().empty());
}

// An emptied store's file gives no token again: a purchase under a token that was granted before, whose grant never
// reached the save, would be taken as granted and lost.
TEST_F(HandOverTest, AnEmptiedStoreFileLosesNoPurchase) {
    Play();
    const double gems = MainModel::totalGem();
    const double paid = Buy();
    ASSERT_GT(paid, 0);
    m_game->Quit();
    WriteText(m_file, "");
    Play();
    m_game->Quit();
    // The second purchase is recorded, and the game is killed before its grant is written.
    const fs::path before = m_folder / "before";
    fs::copy(m_save, before, fs::copy_options::recursive);
    Play();
    std::string asKilled = Contents(m_file);
    const bool sold = Buy([&] { asKilled = Contents(m_file); }) > 0;
    m_game.reset();
    fs::remove_all(m_save);
    fs::copy(before, m_save, fs::copy_options::recursive);
    WriteText(m_file, asKilled);
    Play();
    EXPECT_EQ(MainModel::totalGem(), gems + paid * (sold ? 2 : 1));
    EXPECT_FALSE(sold);
    EXPECT_TRUE(Told());
}

// A purchase killed before its grant reached the save is paid at the next start, also where the save holds an older
// grant of the first token that a store's file counted from 1 would give: one of another save folder, which the
// cloud that both share brought in, or one of this folder's own, given before its store's file was deleted.
TEST_F(HandOverTest, AKilledPurchaseIsPaidWhateverTheSaveGrantedBefore) {
    for (const bool fromCloud : {true, false}) {
        SCOPED_TRACE(fromCloud ? "a token of another folder" : "the store's file deleted");
        m_game.reset();
        fs::remove_all(m_folder);
        Play();
        if (fromCloud) {
            IAPManager::grantedPurchases.Set({"purchase-1"});
        } else {
            ASSERT_GT(Buy(), 0);
            m_game->Quit();
            fs::remove(m_file);
            Play();
        }
        const double gems = MainModel::totalGem();
        m_game->Quit();
        const fs::path before = m_folder / "before";
        fs::copy(m_save, before, fs::copy_options::recursive);
        Play();
        std::string asKilled;
        const double paid = Buy([&] { asKilled = Contents(m_file); });
        ASSERT_GT(paid, 0);
        m_game.reset();
        fs::remove_all(m_save);
        fs::copy(before, m_save, fs::copy_options::recursive);
        WriteText(m_file, asKilled);
        Play();
        EXPECT_EQ(MainModel::totalGem(), gems + paid);
        Headless::Run(0.5);
        EXPECT_TRUE(Held().empty());
    }
}

// A damaged record that holds a pack paid for: nothing is handed over, sold or written, and the player is told at
// the start and at the purchase refused. Mended, the record hands the pack over once.
TEST_F(HandOverTest, ADamagedStoreFileStopsTheStoreAndThePlayerIsTold) {
    const std::string paid = "next 2\npurchase-1 com.tinkerfall.gem.1\n";
    fs::create_directories(m_save);
    WriteText(m_file, paid + "next 9223372036854775807\n");
    Play();
    const double gems = MainModel::totalGem();
    EXPECT_TRUE(Told());
    Scene::FindByName("save-notice")->Find("panel")->SetActive(false);
    EXPECT_EQ(Buy(), 0);
    EXPECT_TRUE(Told());
    EXPECT_TRUE(IAPManager::productBought().empty());
    EXPECT_EQ(Contents(m_file), paid + "next 9223372036854775807\n");

    m_game->Quit();
    WriteText(m_file, paid);
    Play();
    EXPECT_FALSE(Told());
    EXPECT_GT(MainModel::totalGem(), gems);
    EXPECT_EQ(IAPManager::productBought(), std::vector<std::string>{IAPManager::PRODUCT_ID_GEM_1});
}

// 20,000 purchases of packs that the table lacks are let go in one write, and the one it has is paid once.
TEST_F(HandOverTest, ALongStoreFileIsLetGoInOneWrite) {
    fs::create_directories(m_save);
    std::string lines = "next 20002\n";
    for (int number = 1; number <= 20'000; ++number) lines += fmt::format("purchase-{} com.tinkerfall.gone\n", number);
    WriteText(m_file, lines + "purchase-20001 com.tinkerfall.gem.1\n");
    const auto start = std::chrono::steady_clock::now();
    Play();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
    EXPECT_EQ(IAPManager::productBought(), std::vector<std::string>{IAPManager::PRODUCT_ID_GEM_1});
    Headless::Run(0.5);
    EXPECT_TRUE(Held().empty());
    EXPECT_EQ(Contents(m_file), "next 20002\n");
}

}  // namespace
