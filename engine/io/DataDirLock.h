#pragma once
// An advisory lock on a data folder for as long as the game runs: two games saving into one folder
// would trip over each other's files and lose what the other saved.
#include <filesystem>
#include <string>

namespace engine {

class DataDirLock {
public:
    DataDirLock() = default;
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    // Takes the lock on `dir` (created when missing). False, with the reason, only when another
    // game holds it; a folder that cannot be locked at all is logged and run without the lock.
    // The lock ends with the process however the process ends.
    bool Acquire(const std::filesystem::path& dir, std::string& error);
    void Release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace engine
