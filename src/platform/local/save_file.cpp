#include "platform/local/save_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>
#include <sqlite3.h>

#include "engine/base/log.h"

namespace fs = std::filesystem;

namespace {

struct DatabaseError : std::runtime_error {
    explicit DatabaseError(sqlite3* database)
        : std::runtime_error(sqlite3_errmsg(database)), code(sqlite3_extended_errcode(database)) {}

    // As against a full or busy disk, which says nothing about the file.
    bool blamesTheFile() const {
        const int primary = code & 0xff;
        return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_ERROR ||
               primary == SQLITE_CANTOPEN || code == SQLITE_IOERR_READ || code == SQLITE_IOERR_SHORT_READ;
    }

    int code;
};

class Statement {
public:
    Statement(sqlite3* database, const char* sql) : m_database(database) {
        if (sqlite3_prepare_v2(database, sql, -1, &m_statement, nullptr) != SQLITE_OK) throw DatabaseError(database);
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void Bind(int index, const std::string& text) {
        sqlite3_bind_text(m_statement, index, text.data(), static_cast<int>(text.size()), nullptr);
    }

    // Whether there is a row; after the last one the statement can run again.
    bool Step() {
        const int result = sqlite3_step(m_statement);
        if (result == SQLITE_ROW) return true;
        if (result != SQLITE_DONE) throw DatabaseError(m_database);
        sqlite3_reset(m_statement);
        return false;
    }

    std::string Text(int column) {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(m_statement, column));
        return bytes ? std::string(bytes, sqlite3_column_bytes(m_statement, column)) : std::string();
    }

private:
    sqlite3* m_database;
    sqlite3_stmt* m_statement = nullptr;
};

void Execute(sqlite3* database, const char* sql) {
    if (sqlite3_exec(database, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw DatabaseError(database);
}

// The log is played into the file whenever it holds this many pages, and cut back to this size afterwards: left to
// grow to the usual thousand pages, it could fill a nearly full disk before its first play-back, after which the file
// could not grow to take it in and nothing was ever saved again.
constexpr int LOG_PAGES = 64;

// A power loss can leave the log cut short or garbled, which costs what only the log held; the start then finds the
// file behind its copy and goes on from the copy, which a purchase waits for, so no commit needs to wait for the disk.
void UseWriteAheadLog(sqlite3* database) {
    Execute(database, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL");
    const std::string bound =
        fmt::format("PRAGMA wal_autocheckpoint = {0}; PRAGMA journal_size_limit = {1}", LOG_PAGES, LOG_PAGES * 4096);
    Execute(database, bound.c_str());
    sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
}

fs::path WithSuffix(fs::path path, std::string_view suffix) {
    return path += suffix;
}

// Whether anything is at the path, even a link that leads nowhere or to itself.
bool Occupied(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

// The first name beside the path that nothing has.
fs::path FreeName(const fs::path& path) {
    fs::path free;
    for (int number = 1; free.empty() || Occupied(free); ++number) free = WithSuffix(path, fmt::format("-{}", number));
    return free;
}

// What the game itself cannot read, as against a disk that fails: a file without the right to read it, or a link
// that leads back to itself.
bool IsUnreadable(const fs::path& path) {
    return access(path.c_str(), R_OK) != 0 && (errno == EACCES || errno == ELOOP);
}

// A log or an index beside a file that is replaced would be taken for the new file's own.
void RemoveJournals(const fs::path& file) {
    for (const std::string_view suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        fs::remove(WithSuffix(file, suffix), ignored);
    }
}

using Store = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;

// Fills an empty database with these values.
Store NewStore(Store database, const TextMap& values) {
    Execute(database.get(), "CREATE TABLE preferences (key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID");
    Execute(database.get(), "BEGIN");
    Statement put(database.get(), "INSERT INTO preferences VALUES (?, ?)");
    for (const auto& [key, value] : values) {
        put.Bind(1, key);
        put.Bind(2, value);
        put.Step();
    }
    Execute(database.get(), "COMMIT");
    return database;
}

using Image = std::unique_ptr<unsigned char, void (*)(void*)>;

Image Serialize(sqlite3* database, sqlite3_int64& size) {
    Image image(sqlite3_serialize(database, "main", &size, 0), sqlite3_free);
    if (!image) throw DatabaseError(database);
    return image;
}

// The image as a database of its own, or none where it is not a sound one.
Store OpenImage(const unsigned char* image, sqlite3_int64 size) {
    constexpr int WAL_MODE_BYTES = 18;
    Store none(nullptr, sqlite3_close);
    if (size < 100) return none;
    auto* bytes = static_cast<unsigned char*>(sqlite3_malloc64(static_cast<sqlite3_uint64>(size)));
    if (!bytes) return none;
    std::memcpy(bytes, image, static_cast<size_t>(size));
    // Memory holds no log, so the image is read as a file without one.
    bytes[WAL_MODE_BYTES] = bytes[WAL_MODE_BYTES + 1] = 1;
    sqlite3* handle = nullptr;
    sqlite3_open_v2(":memory:", &handle, SQLITE_OPEN_READWRITE, nullptr);
    Store database(handle, sqlite3_close);
    if (!handle || sqlite3_deserialize(handle, "main", bytes, size, size,
                                       SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) != SQLITE_OK) {
        return none;
    }
    try {
        Statement check(handle, "PRAGMA quick_check(1)");
        if (check.Step() && check.Text(0) == "ok") return database;
    } catch (const DatabaseError&) {
    }
    return none;
}

// Whether the image is a sound database that holds some progress; a copy of an empty one would tell the player that
// progress was restored.
bool HoldsSoundProgress(const unsigned char* image, sqlite3_int64 size) {
    const Store database = OpenImage(image, size);
    if (!database) return false;
    try {
        const std::string sql =
            fmt::format("SELECT EXISTS (SELECT 1 FROM preferences WHERE key <> '{}')", SaveFile::GENERATION_KEY);
        Statement rows(database.get(), sql.c_str());
        return rows.Step() && rows.Text(0) == "1";
    } catch (const DatabaseError&) {
        return false;
    }
}

// A count that cannot be read counts as none, so that the file is taken as it was before the count.
uint64_t ReadGeneration(const std::string& text) {
    uint64_t generation = 0;
    std::from_chars(text.data(), text.data() + text.size(), generation);
    return generation;
}

// The commits that a copy holds, or none where it cannot be read whole.
std::optional<uint64_t> GenerationOfCopy(const fs::path& copy) {
    std::ifstream file(copy, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const Store database =
        OpenImage(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<sqlite3_int64>(bytes.size()));
    if (!database) return std::nullopt;
    try {
        const std::string key = SaveFile::GENERATION_KEY;
        Statement row(database.get(), "SELECT value FROM preferences WHERE key = ?");
        row.Bind(1, key);
        return row.Step() ? ReadGeneration(row.Text(0)) : 0;
    } catch (const DatabaseError&) {
        return std::nullopt;
    }
}

// Writes the database out whole, and only then gives it its name.
void WriteImage(sqlite3* database, const fs::path& path) {
    sqlite3_int64 size = 0;
    const Image image = Serialize(database, size);
    ReplaceFile(path, {reinterpret_cast<const char*>(image.get()), static_cast<size_t>(size)});
}

}  // namespace

SaveFile::SaveFile(const fs::path& folder)
    : m_file(fs::absolute(folder) / FILE_NAME), m_copy(folder / COPY_NAME), m_olderCopy(folder / OLDER_COPY_NAME) {
    try {
        // A file that the game may not even read is set aside as a damaged one is, where the folder lets it.
        const bool writable =
            !IsWriteProtected(m_file) || (IsUnreadable(m_file) && !IsWriteProtected(WithSuffix(m_file, ".new")));
        if (writable || fs::exists(folder)) Lock();
        writable ? Load() : LoadWithoutWriting();
    } catch (const std::runtime_error& error) {
        const auto* system = dynamic_cast<const std::system_error*>(&error);
        if (!m_lock && system && system->code() == std::errc::operation_would_block) {
            throw std::runtime_error(fmt::format(
                "The game is already running with the save in {}. Close it first, or choose another --save-dir.",
                folder.string()));
        }
        throw std::runtime_error(fmt::format("The save folder {} cannot be used: {}", folder.string(), error.what()));
    }
}

// The statements of a commit, prepared once for the connection that they belong to.
struct SaveFile::Writer {
    explicit Writer(sqlite3* database)
        : begin(database, "BEGIN IMMEDIATE"),
          put(database, "INSERT OR REPLACE INTO preferences VALUES (?, ?)"),
          commit(database, "COMMIT") {}

    Statement begin;
    Statement put;
    Statement commit;
    const std::string generationKey = GENERATION_KEY;
};

SaveFile::~SaveFile() {
    Close();
}

// The statements go first: a connection with statements left open would not close.
void SaveFile::Close() {
    m_writer.reset();
    m_database.reset();
}

SaveFile::Connection SaveFile::Open(const fs::path& path) {
    sqlite3* handle = nullptr;
    const int result = sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr);
    Connection database(handle, sqlite3_close);
    if (result != SQLITE_OK) throw DatabaseError(handle);
    // Until the file has proved sound, closing it must not write to it.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Execute(handle, "PRAGMA locking_mode = EXCLUSIVE");
    return database;
}

void SaveFile::Lock() {
    if (!m_lock) m_lock = std::make_unique<FolderLock>(m_file.parent_path(), FolderLock::Mode::FailIfHeld);
}

// Playing back the log and recovering both write, so they are done on a copy.
void SaveFile::LoadWithoutWriting() {
    const TemporaryFolder twin;
    for (const fs::path& file : {m_file, WithSuffix(m_file, "-wal"), m_copy, m_olderCopy}) {
        // One that the game may not read is left out, as damage is, and the copies stand in for it.
        if (!Occupied(file) || IsUnreadable(file)) continue;
        fs::copy_file(file, twin / file.filename());
        fs::permissions(twin / file.filename(), fs::perms::owner_write, fs::perm_options::add);
    }
    SaveFile copy(twin.path());
    m_recovery = copy.recovery();
    m_readOnlyStart = m_loaded = copy.ReadAll();
}

std::optional<std::string> SaveFile::TakeUpWriting() {
    if (IsWriteProtected(m_file)) return "the save folder is write-protected";
    try {
        Lock();
        Close();
        Load();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    // A disk that was mounted late may hold progress that this run knows nothing of.
    if (m_loaded != m_readOnlyStart) return "the folder now holds another save";
    m_readOnlyStart.reset();
    return std::nullopt;
}

void SaveFile::Load() {
    // A kill in the middle of writing a file leaves a part of it under this name; on a nearly full disk it would
    // keep the copies from ever being made again.
    for (const fs::path& draft : {WithSuffix(m_file, ".new"), WithSuffix(m_copy, ".new")}) {
        std::error_code ignored;
        fs::remove(draft, ignored);
        // Anything else that has a draft's name, a folder say, would keep the file from ever being written; it is
        // moved out of the way rather than removed.
        if (Occupied(draft)) fs::rename(draft, FreeName(draft));
    }
    const bool firstStart = !Occupied(m_file) && !Occupied(m_copy) && !Occupied(m_olderCopy);
    if (firstStart) CreateEmpty();
    if (TryRead(true)) {
        KeepCopy(false);
        return;
    }

    SetAside();
    for (const fs::path& copy : {m_copy, m_olderCopy}) {
        if (Restore(copy)) return;
    }
    m_recovery = Platform::SaveRecovery::StartedAfresh;
    CreateEmpty();
    if (!TryRead()) throw std::runtime_error("a new save could not be read back");
}

bool SaveFile::Restore(const fs::path& copy) {
    if (!Occupied(copy) || IsUnreadable(copy)) return false;
    const fs::path draft = WithSuffix(m_file, ".new");
    try {
        fs::copy_file(copy, draft, fs::copy_options::overwrite_existing);
    } catch (const fs::filesystem_error&) {
        std::error_code ignored;
        fs::remove(draft, ignored);
        throw;
    }
    RemoveJournals(m_file);
    fs::rename(draft, m_file);
    m_recovery = Platform::SaveRecovery::FromCopy;
    if (TryRead()) return true;
    SetAside();
    return false;
}

bool SaveFile::TryRead(bool againstCopy) {
    // SQLite would take an emptied file for a new one and delete the log beside it. A link to itself is no file.
    std::error_code unusable;
    if (!fs::is_regular_file(m_file, unusable) || fs::file_size(m_file, unusable) == 0) return false;
    try {
        Connection database = Open(m_file);
        TextMap values;
        {
            Statement check(database.get(), "PRAGMA quick_check(1)");
            if (!check.Step() || check.Text(0) != "ok") return false;
        }
        for (Statement rows(database.get(), "SELECT key, value FROM preferences"); rows.Step();) {
            values.emplace(rows.Text(0), rows.Text(1));
        }
        const auto generation = values.extract(GENERATION_KEY);
        const uint64_t commits = generation ? ReadGeneration(generation.mapped()) : 0;
        // A log emptied, cut or garbled, as a power loss can leave it, reads as no log at all, and the file alone is
        // then behind the copy made of it with the log. Closed unchanged, it is set aside with what is left of its log.
        for (const fs::path& copy : {m_copy, m_olderCopy}) {
            const std::optional<uint64_t> copied = againstCopy ? GenerationOfCopy(copy) : std::nullopt;
            if (!copied) continue;
            if (*copied <= commits) break;
            Log::Warning("SaveFile - The save holds {} commits and its copy {}, so its log was lost", commits, *copied);
            return false;
        }
        UseWriteAheadLog(database.get());
        Close();
        m_database = std::move(database);
        m_loaded = std::move(values);
        m_generation = commits;
        Remember();
        return true;
    } catch (const DatabaseError& error) {
        if (!error.blamesTheFile()) throw;
        return false;
    }
}

void SaveFile::CreateEmpty() {
    const Connection database = NewStore(Open(":memory:"), {});
    // A log left without its file would be played back into the new one.
    SetAside();
    RemoveJournals(m_file);
    WriteImage(database.get(), m_file);
}

void SaveFile::Remember() {
    struct stat status{};
    m_identity.reset();
    if (stat(m_file.c_str(), &status) == 0) m_identity.emplace(status.st_dev, status.st_ino);
}

bool SaveFile::StillAtItsPath() const {
    struct stat status{};
    if (!m_identity) return true;
    return stat(m_file.c_str(), &status) == 0 && std::pair(status.st_dev, status.st_ino) == *m_identity;
}

// The folder was removed or replaced under the running game: the file at the path is not the one the database
// writes to, and what it writes would be lost at the end of the run.
std::optional<std::string> SaveFile::WriteAnew(const TextMap& all) {
    if (!std::exchange(m_lost, true)) {
        Log::Warning("SaveFile - The save file {} was removed or replaced, so the whole save is written anew",
                     m_file.string());
    }
    try {
        Close();
        m_lock.reset();
        try {
            Lock();
        } catch (const std::system_error& error) {
            if (error.code() != std::errc::operation_would_block) throw;
            return "another game holds the save folder";
        }
        TextMap counted = all;
        counted.insert_or_assign(GENERATION_KEY, std::to_string(m_generation + 1));
        const Connection store = NewStore(Open(":memory:"), counted);
        RemoveJournals(m_file);
        WriteImage(store.get(), m_file);
        if (!TryRead()) return "the save written anew could not be read back";
    } catch (const std::runtime_error& error) {
        Close();
        return error.what();
    }
    m_loaded.clear();
    m_lost = false;
    Log::Info("SaveFile - The save was written anew");
    KeepCopy(false);
    return std::nullopt;
}

void SaveFile::SetAside() {
    fs::path aside;
    for (int number = 1; aside.empty() || Occupied(aside) || Occupied(WithSuffix(aside, "-wal")); ++number) {
        aside = m_file.parent_path() / fmt::format("save-damaged-{}.db", number);
    }
    for (const std::string_view suffix : {"", "-wal"}) {
        if (!Occupied(WithSuffix(m_file, suffix))) continue;
        fs::rename(WithSuffix(m_file, suffix), WithSuffix(aside, suffix));
        Log::Warning("SaveFile - The save could not be read and is kept as {}", WithSuffix(aside, suffix).string());
    }
    RemoveJournals(m_file);
}

// The copy is made of what the database holds, checked as it will be written; the one before it becomes the older
// copy, or with `every` is made of the same. On a nearly full disk it is not made at all, since the save itself must
// still have room to grow.
bool SaveFile::KeepCopy(bool every) {
    if (!m_database || m_readOnlyStart) return false;
    const fs::path draft = WithSuffix(m_copy, ".new");
    try {
        sqlite3_int64 size = 0;
        const Image image = Serialize(m_database.get(), size);
        if (!HoldsSoundProgress(image.get(), size)) return false;
        const std::string_view bytes(reinterpret_cast<const char*>(image.get()), static_cast<size_t>(size));
        if (FreeSpace(m_file.parent_path()) < bytes.size() + ROOM_FOR_THE_SAVE) {
            Log::Warning("SaveFile - The disk is nearly full, so the copy of the save is left as it was");
            return false;
        }
        WriteWholeFile(draft, bytes);
        if (every) {
            fs::rename(draft, m_olderCopy);
            WriteWholeFile(draft, bytes);
        } else if (fs::exists(m_copy)) {
            fs::rename(m_copy, m_olderCopy);
        }
        fs::rename(draft, m_copy);
        return true;
    } catch (const std::runtime_error& error) {
        Log::Warning("SaveFile - No copy of the save could be kept: {}", error.what());
        return false;
    }
}

std::optional<std::string> SaveFile::Write(const TextMap& changes, const TextMap& all) {
    if (m_readOnlyStart) {
        if (std::optional<std::string> obstacle = TakeUpWriting()) return obstacle;
    }
    if (m_lost || !StillAtItsPath()) return WriteAnew(all);
    try {
        if (!m_database) {
            m_database = Open(m_file);
            UseWriteAheadLog(m_database.get());
            Remember();
        }
        if (!m_writer) m_writer = std::make_unique<Writer>(m_database.get());
        m_writer->begin.Step();
        const std::string generation = std::to_string(m_generation + 1);
        for (const auto& [key, value] : changes) {
            m_writer->put.Bind(1, key);
            m_writer->put.Bind(2, value);
            m_writer->put.Step();
        }
        m_writer->put.Bind(1, m_writer->generationKey);
        m_writer->put.Bind(2, generation);
        m_writer->put.Step();
        m_writer->commit.Step();
        ++m_generation;
        return std::nullopt;
    } catch (const DatabaseError& error) {
        // Closing rolls back, and the next attempt meets a file that may have become writable.
        Close();
        return error.what();
    }
}
