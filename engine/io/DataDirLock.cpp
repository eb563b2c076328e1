#include "engine/io/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

DataDirLock::~DataDirLock() { Release(); }

bool DataDirLock::Acquire(const std::filesystem::path& dir, std::string& error) {
    Release();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The folder itself is locked, not a file in it, so a read-only folder can be locked too.
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        // Nothing can be saved there either, so no other game can lose anything to this one.
        Log::Warning("data folder " + dir.string() + " cannot be locked: " + std::strerror(errno));
        return true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK) {
            error = "another game is using the data folder " + dir.string();
            return false;
        }
        Log::Warning("data folder " + dir.string() + " cannot be locked: " + std::strerror(why));
        return true;
    }
    fd_ = fd;
    return true;
}

void DataDirLock::Release() {
    if (fd_ < 0) return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

}  // namespace engine
