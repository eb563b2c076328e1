/*
 * Records and fails file calls for tests: the constructor publishes the recorder through globals,
 * the wrappers reduce each path to a name inside its folder, log it, then either set errno and
 * return -1 or forward to the real call. An open leaves its descriptor in a shared map, which is
 * how a later fsync finds its file name.
 */
#include "tests/engine/io/FileCalls.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdarg>
#include <filesystem>

extern "C" {
// The linker binds these to the real functions; a plain open here would come back into the
// wrapper.
int __real_open(const char* path, int flags, ...);
int __real_fsync(int fd);
int __real_rename(const char* from, const char* to);
}

namespace filecalls {
namespace {

namespace fs = std::filesystem;

FileCalls* g_active = nullptr;
fs::path g_folder;
std::map<int, std::string> g_descriptors;  // open descriptor -> file name, while recording

// Works for files that do not exist yet, and resolves links on both sides so that equal places
// compare equal.
fs::path Canonical(const fs::path& p) {
    std::error_code ec;
    fs::path absolute = fs::absolute(p, ec);
    fs::path out = fs::weakly_canonical(absolute, ec);
    return ec ? absolute : out;
}

// The file name of a path inside the recorded folder ("." for the folder); empty for any other.
std::string Inside(const char* path) {
    // A non-empty result therefore implies a live recorder, which the wrappers rely on when they
    // dereference g_active.
    if (!g_active || !path) return {};
    const fs::path p = Canonical(path);
    if (p == g_folder) return ".";
    return p.parent_path() == g_folder ? p.filename().string() : std::string();
}

}  // namespace

FileCalls::FileCalls(std::string folder) {
    g_folder = Canonical(folder);
    g_descriptors.clear();
    g_active = this;
}

FileCalls::~FileCalls() {
    g_active = nullptr;
    g_descriptors.clear();
}

// Matches the whole text; pass the last result plus one to check that one call follows another.
int FileCalls::Find(const std::string& call, int from) const {
    for (int i = from < 0 ? 0 : from; i < static_cast<int>(calls.size()); ++i)
        if (calls[static_cast<std::size_t>(i)] == call) return i;
    return -1;
}

}  // namespace filecalls

using filecalls::g_active;
using filecalls::g_descriptors;

extern "C" int __wrap_open(const char* path, int flags, ...) {
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list args;
        va_start(args, flags);
        mode = static_cast<mode_t>(va_arg(args, int));
        va_end(args);
    }
    const std::string name = filecalls::Inside(path);
    if (name.empty()) {
        const int fd = __real_open(path, flags, mode);
        if (g_active && fd >= 0) g_descriptors.erase(fd);  // a number reused by another file
        return fd;
    }
    // Logged before the failure check, so a refused open is listed too.
    g_active->calls.push_back("open " + name);
    if (auto it = g_active->failOpen.find(name); it != g_active->failOpen.end()) {
        errno = it->second;
        return -1;
    }
    const int fd = __real_open(path, flags, mode);
    if (fd >= 0) g_descriptors[fd] = name;
    return fd;
}

extern "C" int __wrap_fsync(int fd) {
    if (g_active) {
        auto it = g_descriptors.find(fd);
        if (it != g_descriptors.end()) g_active->calls.push_back("fsync " + it->second);
    }
    return __real_fsync(fd);
}

extern "C" int __wrap_rename(const char* from, const char* to) {
    const std::string a = filecalls::Inside(from), b = filecalls::Inside(to);
    if (a.empty() && b.empty()) return __real_rename(from, to);
    g_active->calls.push_back("rename " + a + " " + b);
    // Looked up by the target's name; the source file stays where it was.
    if (auto it = g_active->failRename.find(b); it != g_active->failRename.end()) {
        errno = it->second;
        return -1;
    }
    return __real_rename(from, to);
}
