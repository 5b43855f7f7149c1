/*
 * Times a save by the game's store against a plain SQLite transaction, first on the late game's
 * data and then with nine copies of each key added. Compare flushes the store, fills a BareStore
 * with the same preferences and races two closures that change the same few keys. The floor is set
 * on the ratio of the two times, which depends less on the machine's speed than either time alone.
 */
#include <fmt/format.h>
#include <sqlite3.h>

#include <memory>

#include "bench/bench_game.h"
#include "bench/figures.h"
#include "bench/measures.h"
#include "core/config_loader.h"
#include "core/save/save_service.h"
#include "engine/app/application.h"
#include "engine/time/clock.h"
#include "platform/local/save_file.h"
#include "platform/platform.h"
#include "support/temp_folder.h"

namespace {

// What the end of a wave changes. The store adds its time stamp to every commit.
const std::vector<std::string> CHANGED{"total-coin", "current-wave", "tracking-collect-coin-in-stage"};
const std::string MIRROR = "cloud-save-";

// The least that SQLite needs for a commit as safe as the game's.
class BareStore {
public:
    BareStore(const std::filesystem::path& file, const TextMap& rows) {
        sqlite3* database = nullptr;
        sqlite3_open(file.c_str(), &database);
        m_database.reset(database);
        sqlite3_exec(database,
                     "PRAGMA locking_mode = EXCLUSIVE; PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                     "CREATE TABLE preferences (key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID",
                     nullptr, nullptr, nullptr);
        m_begin = Prepare("BEGIN IMMEDIATE");
        m_put = Prepare("INSERT OR REPLACE INTO preferences VALUES (?, ?)");
        m_commit = Prepare("COMMIT");
        Commit(rows);
    }

    void Commit(const TextMap& rows) {
        Run(m_begin);
        for (const auto& [key, value] : rows) {
            // A null destructor means that SQLite keeps the pointer and copies nothing. The text
            // has to live until Run has stepped the statement, which rows, held by the caller,
            // ensures.
            sqlite3_bind_text(m_put.get(), 1, key.data(), static_cast<int>(key.size()), nullptr);
            sqlite3_bind_text(m_put.get(), 2, value.data(), static_cast<int>(value.size()), nullptr);
            Run(m_put);
        }
        Run(m_commit);
    }

private:
    using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

    Statement Prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(m_database.get(), sql, -1, &statement, nullptr);
        return {statement, sqlite3_finalize};
    }

    void Run(const Statement& statement) {
        if (sqlite3_step(statement.get()) != SQLITE_DONE) throw DriveError(sqlite3_errmsg(m_database.get()));
        // Without the reset the statement could not take new bindings for the next row.
        sqlite3_reset(statement.get());
    }

    // Declared before the statements, so destroyed after them: sqlite3_close refuses a connection
    // that still has unfinalized statements.
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_database{nullptr, sqlite3_close};
    Statement m_begin{nullptr, nullptr}, m_put{nullptr, nullptr}, m_commit{nullptr, nullptr};
};

void Compare(std::string_view what, const BenchOptions& options) {
    ICloudSaveService& store = ConfigLoader::instance().cloudSave();
    store.Flush();
    const TempFolder folder;
    BareStore bare(folder.path() / "bare.db", Platform::Get().preferences->values());

    // Both closures raise this count, so a commit does not repeat the values of the one before it.
    int count = 0;
    const auto byTheGame = [&] {
        Clock::Advance(Application::FRAME_SECONDS);
        ++count;
        for (const std::string& key : CHANGED) store.SetValue(key, count);
        store.Flush();
    };
    TextMap rows{{MIRROR + "time-local", ""}};
    // Indexing alone adds the row, such as "cloud-save-total-coin"; with the time stamp, that
    // makes four rows per commit.
    for (const std::string& key : CHANGED) rows[MIRROR + key];
    const auto directly = [&] {
        ++count;
        for (auto& [key, value] : rows) value = std::to_string(count);
        bare.Commit(rows);
    };

    const std::vector<double> times = Race({byTheGame, directly}, options.brief ? 5 : 25, 1000);
    Report(fmt::format("{}, {} keys", what, Platform::Get().preferences->values().size()), times[0], "us");
    Report("  over a bare transaction of the same keys", times[0] / times[1], "x", {Floor::AtMost, 2});
}

}  // namespace

void MeasureSaving(const BenchOptions& options) {
    BenchGame game(BenchGame::Setting::LateGame);
    game.Enter();
    Compare("the late game's store", options);

    // Walks a copy, since SetValue may add to the map in the loop's course.
    for (const auto& [key, value] : TextMap(Platform::Get().preferences->values())) {
        // Nine copies and the original make ten: a key "k" gains "k-1" to "k-9".
        for (int copy = 1; copy < 10; ++copy) {
            ConfigLoader::instance().cloudSave().SetValue(fmt::format("{}-{}", key, copy), value);
        }
    }
    Compare("ten times that store", options);
}
