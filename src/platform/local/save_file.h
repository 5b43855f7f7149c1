#pragma once

#include <filesystem>
#include <memory>

#include "platform/local/files.h"
#include "platform/platform.h"

struct sqlite3;

// The device store on disk: one SQLite table, so that after any crash the save is the old state or the new one.
// Every good start leaves a copy; a file that cannot be read is set aside, and that copy takes its place.
// A folder that cannot be written is still read, and the writes fail until it can.
class SaveFile : public PreferenceStorage {
public:
    static constexpr const char* FILE_NAME = "save.db";
    static constexpr const char* COPY_NAME = "save-last-good.db";

    // Throws std::runtime_error when the folder cannot be used or another game has it open.
    explicit SaveFile(const std::filesystem::path& folder);
    ~SaveFile() override;

    Platform::SaveRecovery recovery() const { return m_recovery; }

    TextMap ReadAll() override { return std::move(m_loaded); }
    std::optional<std::string> Write(const TextMap& changes) override;

private:
    using Connection = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;

    static Connection Open(const std::filesystem::path& path);
    void Lock();
    void Load();
    void LoadWithoutWriting();
    std::optional<std::string> TakeUpWriting();
    bool TryRead();
    void CreateEmpty();
    void SetAside();
    void KeepCopy();

    std::filesystem::path m_file;
    std::filesystem::path m_copy;
    std::unique_ptr<FolderLock> m_lock;
    Connection m_database{nullptr, nullptr};
    TextMap m_loaded;
    // What the game started from, for as long as the folder has never been writable.
    std::optional<TextMap> m_readOnlyStart;
    Platform::SaveRecovery m_recovery = Platform::SaveRecovery::None;
};
