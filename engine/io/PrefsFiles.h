#pragma once
// The file steps the preference store replaces its file with, one call each, in this order: Write
// the new file, Sync it, Keep the old one as the backup, Rename the new one over the old, SyncFolder.
// The methods do the real thing; a test derives from this class to stop the store between two
// steps, as a crash or a power cut would, and hands it to Prefs::UseFiles.
#include <filesystem>
#include <string>

namespace engine {

class PrefsFiles {
public:
    virtual ~PrefsFiles() = default;

    // Creates or empties `file` and writes all of `content`; the data may still sit in memory.
    virtual bool Write(const std::filesystem::path& file, const std::string& content, std::string& error);
    // Returns once the content of `file` is on the disk.
    virtual bool Sync(const std::filesystem::path& file, std::string& error);
    // Makes `to` a second name (or a copy) of `from`, replacing whatever `to` was.
    virtual bool Keep(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error);
    // Puts `from` in the place of `to` in one step.
    virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error);
    // Returns once the folder's names (the rename) are on the disk.
    virtual bool SyncFolder(const std::filesystem::path& folder, std::string& error);
    // Removes a file left over by a failed save; quiet when there is none.
    virtual void Remove(const std::filesystem::path& file);
};

}  // namespace engine
