#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/local/files.h"
#include "platform/platform.h"

struct sqlite3;

// The device store on disk: one SQLite table, so that after any crash the save is the old state or the new one.
// Every good start leaves a copy, and so does the game in play; the copy before it is kept as well. A file that
// cannot be read is set aside, and the newest copy that can takes its place. A folder that cannot be written is
// still read, and the writes fail until it can. A file removed or replaced while the game runs is written anew.
class SaveFile : public PreferenceStorage {
public:
    static constexpr const char* FILE_NAME = "save.db";
    static constexpr const char* COPY_NAME = "save-last-good.db";
    static constexpr const char* OLDER_COPY_NAME = "save-older-good.db";
    // Counts the commits, so that a file whose log was lost can be told from one played on since its copy. The
    // game never sees it.
    static constexpr const char* GENERATION_KEY = "save-file-commits";
    // A copy is only made while the disk keeps this much room beside it for the save itself.
    static constexpr std::uintmax_t ROOM_FOR_THE_SAVE = 1 << 20;

    // Throws std::runtime_error when the folder cannot be used or another game has it open.
    explicit SaveFile(const std::filesystem::path& folder);
    ~SaveFile() override;

    Platform::SaveRecovery recovery() const { return m_recovery; }

    TextMap ReadAll() override { return std::move(m_loaded); }
    std::optional<std::string> Write(const TextMap& changes, const TextMap& all) override;
    bool KeepCopy(bool every) override;
    bool keepsCopies() const override { return true; }

private:
    using Connection = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;
    struct Writer;

    static Connection Open(const std::filesystem::path& path);
    void Close();
    void Lock();
    void Load();
    void LoadWithoutWriting();
    std::optional<std::string> TakeUpWriting();
    // With `againstCopy`, a file that holds fewer commits than its newest sound copy does not count as read.
    bool TryRead(bool againstCopy = false);
    void CreateEmpty();
    void SetAside();
    bool Restore(const std::filesystem::path& copy);
    void Remember();
    bool StillAtItsPath() const;
    std::optional<std::string> WriteAnew(const TextMap& all);

    std::filesystem::path m_file;
    std::filesystem::path m_copy;
    std::filesystem::path m_olderCopy;
    std::unique_ptr<FolderLock> m_lock;
    Connection m_database{nullptr, nullptr};
    std::unique_ptr<Writer> m_writer;
    TextMap m_loaded;
    // What the game started from, for as long as the folder has never been writable.
    std::optional<TextMap> m_readOnlyStart;
    Platform::SaveRecovery m_recovery = Platform::SaveRecovery::None;
    // The file that the database has open, to tell when another one has taken its path.
    std::optional<std::pair<dev_t, ino_t>> m_identity;
    // The commits that the database holds.
    uint64_t m_generation = 0;
    // Set once the file was found gone, until it has been written anew.
    bool m_lost = false;
};
