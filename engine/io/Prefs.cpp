#include "engine/io/Prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <variant>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/io/PrefsFiles.h"
#include "engine/platform/Host.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

using Value = std::variant<int, std::string>;
using Store = std::map<std::string, Value>;

struct PrefsState {
    Store values;
    fs::path dir;
    fs::path file;
    bool open = false;
    int batchDepth = 0;    // open Batch scopes; writes wait for the last one to end
    bool batchDirty = false;
    bool onDisk = false;   // the main file holds exactly `values`
    // A store file that is there but could not be read (EIO, EACCES, EMFILE): nothing is written
    // over any file until a later save finds it readable again.
    bool unreadable = false;
};
PrefsState prefsState;

constexpr const char* kHeader = "yapboz-prefs 1";

// Tab separates the fields and newline ends a record, so neither may appear raw in a key or value.
// The backslash is doubled so that Unescape can tell a real one from an escape.
std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

// Reverses Escape. A backslash at the end or before an unknown letter gives none, which makes
// Parse reject the whole file.
std::optional<std::string> Unescape(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') { out += s[i]; continue; }
        if (++i >= s.size()) return std::nullopt;
        switch (s[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        default: return std::nullopt;
        }
    }
    return out;
}

// Hashing as unsigned char gives the same sum whether or not the platform's char is signed; the
// multiplication wraps at 32 bits on purpose.
std::uint32_t Checksum(const std::string& body) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : body) { h ^= c; h *= 16777619u; }
    return h;
}

// One record a line: type letter, tab, key, tab, value. The closing line carries the entry count
// and a checksum of the record lines, newlines included but not the header. Map order makes equal
// stores give equal text.
std::string Serialize(const Store& store) {
    std::string body;
    for (const auto& [key, value] : store) {
        if (const int* i = std::get_if<int>(&value))
            body += "i\t" + Escape(key) + "\t" + std::to_string(*i) + "\n";
        else
            body += "s\t" + Escape(key) + "\t" + Escape(std::get<std::string>(value)) + "\n";
    }
    // The longest tail fits: 4 for "end ", up to 20 digits, a space, 8 hex digits, a newline and
    // the final zero make 35 bytes.
    char tail[64];
    std::snprintf(tail, sizeof tail, "end %zu %08x\n", store.size(), Checksum(body));
    return std::string(kHeader) + "\n" + body + tail;
}

// A store whose frame (header, count, checksum) holds: values that cannot be read cost only their
// own key, each named in `dropped`.
std::optional<Store> Parse(const std::string& text, std::vector<std::string>* dropped = nullptr) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return std::nullopt;
    std::vector<std::string> lines;
    std::string body;
    bool ended = false;
    while (std::getline(in, line)) {
        if (line.rfind("end ", 0) == 0) {
            std::size_t count = 0;
            unsigned sum = 0;
            if (std::sscanf(line.c_str(), "end %zu %x", &count, &sum) != 2) return std::nullopt;
            if (count != lines.size() || sum != Checksum(body)) return std::nullopt;
            ended = true;
            break;
        }
        body += line + "\n";
        lines.push_back(line);
    }
    if (!ended) return std::nullopt;  // cut short
    Store store;
    auto drop = [&](const std::string& what) {
        if (dropped) dropped->push_back(what);
    };
    for (const std::string& l : lines) {
        auto t1 = l.find('\t');
        auto t2 = t1 == std::string::npos ? t1 : l.find('\t', t1 + 1);
        auto key = t1 == 1 && t2 != std::string::npos ? Unescape(l.substr(2, t2 - 2)) : std::nullopt;
        if (!key) {
            drop("a line that names no key");
            continue;
        }
        const std::string raw = l.substr(t2 + 1);
        if (l[0] == 'i') {
            char* end = nullptr;
            errno = 0;
            const long long v = std::strtoll(raw.c_str(), &end, 10);
            if (raw.empty() || *end != '\0' || errno != 0 || v < INT32_MIN || v > INT32_MAX) {
                drop("'" + *key + "' holds no whole number in range ('" + raw.substr(0, 40) + "')");
                continue;
            }
            store[*key] = static_cast<int>(v);
        } else if (auto v = l[0] == 's' ? Unescape(raw) : std::nullopt) {
            store[*key] = *v;
        } else {
            drop("'" + *key + "' holds no readable value");
        }
    }
    return store;
}

// A store file as read: its text, or why there is none. Absence is told apart from the errors a
// file that is there can give (EIO, EACCES, EMFILE), which must never pass for a missing store.
struct StoreFileText {
    std::optional<std::string> text;
    int error = 0;  // 0 with no text: the file is not there
    bool unreadable() const { return !text && error != 0; }
};

StoreFileText ReadStoreFile(const fs::path& p) {
    StoreFileText out;
    int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR) out.error = errno;
        return out;
    }
    std::string text;
    char buffer[8192];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            out.error = errno;
            ::close(fd);
            return out;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    out.text = std::move(text);
    return out;
}

PrefsFiles& RealFiles() {
    static PrefsFiles real;
    return real;
}
// Not owned; null selects RealFiles.
PrefsFiles* g_files = nullptr;
PrefsFiles& Files() { return g_files ? *g_files : RealFiles(); }

// New file, sync, backup, rename over the old one, folder sync: whenever the process or the power
// goes, the main file is the old store or the new one, never a mix.
bool WriteDurably(const fs::path& target, const std::string& content, std::string& error) {
    PrefsFiles& files = Files();
    fs::path tmp = target;
    tmp += ".tmp";
    // The sync must come before the rename, or a power loss could leave the main name on data that
    // never reached the disk.
    if (!files.Write(tmp, content, error) || !files.Sync(tmp, error)) {
        files.Remove(tmp);
        return false;
    }
    // Keep the last good store beside the new one: a damaged main file falls back to it.
    fs::path backup = target;
    backup += ".bak";
    std::error_code ec;
    if (fs::exists(target, ec)) {
        std::string ignored;
        // The target keeps its name while the backup is made, so a main file exists throughout. A
        // failed backup does not stop the save.
        files.Keep(target, backup, ignored);
    }
    if (!files.Rename(tmp, target, error)) {
        files.Remove(tmp);
        return false;
    }
    // Some file systems cannot sync a folder; the data itself is already safe.
    std::string ignored;
    files.SyncFolder(target.parent_path(), ignored);
    return true;
}

// Takes the first free number from 1 to 999. Moving the file away also protects the backup:
// WriteDurably would otherwise keep the damaged main file as .bak, over the good copy.
void KeepAside(const fs::path& damaged) {
    for (int n = 1; n < 1000; ++n) {
        fs::path aside = damaged;
        aside += ".damaged-" + std::to_string(n);
        std::error_code ec;
        if (fs::exists(aside, ec)) continue;
        fs::rename(damaged, aside, ec);
        if (ec) Log::Error("preferences: could not keep the damaged file aside: " + ec.message());
        else Log::Error("preferences: damaged file kept as " + aside.string());
        return;
    }
}

bool NoSpace(const std::string& error) {
    return error == std::strerror(ENOSPC) || error == std::strerror(EDQUOT);
}

struct Loaded {
    Store values;
    bool onDisk = false;      // the main file holds exactly `values`
    bool unreadable = false;  // a store file is there but could not be read
    bool restored = false;    // `values` came from the backup or a finished new file: write them
};

std::string Why(int error) { return std::string(std::strerror(error)) + " (" + std::to_string(error) + ")"; }

// What the store files hold. Only a main file that is absent or proven damaged gives way to the
// backup; one that is there but cannot be read leaves every file as it is.
Loaded Load(const fs::path& file) {
    Loaded out;
    fs::path backup = file;
    backup += ".bak";
    fs::path pending = file;
    pending += ".tmp";
    const StoreFileText main = ReadStoreFile(file);
    if (main.unreadable()) {
        Log::Error("preferences: cannot read " + file.string() + ": " + Why(main.error) +
                   "; every store file is left as it is and nothing is saved until it reads again");
        out.unreadable = true;
    } else if (main.text) {
        std::vector<std::string> dropped;
        if (auto store = Parse(*main.text, &dropped)) {
            for (const auto& d : dropped) Log::Error("preferences: " + file.string() + ": unreadable value dropped: " + d);
            out.values = std::move(*store);
            out.onDisk = dropped.empty();
            return out;
        }
        Log::Error("preferences: " + file.string() + " is damaged");
        KeepAside(file);
    }
    // A save interrupted between its renames leaves a complete new file, or the backup.
    for (const fs::path& candidate : {pending, backup}) {
        const StoreFileText copy = ReadStoreFile(candidate);
        if (copy.unreadable()) {
            Log::Error("preferences: cannot read " + candidate.string() + ": " + Why(copy.error));
            out.unreadable = true;
            continue;
        }
        if (!copy.text) continue;
        if (auto store = Parse(*copy.text)) {
            out.values = std::move(*store);
            if (main.text) Log::Error("preferences: restored the last good copy from " + candidate.string());
            out.restored = !out.unreadable;
            return out;
        }
    }
    return out;
}

bool Write() {
    std::string error;
    prefsState.onDisk = false;
    if (!WriteDurably(prefsState.file, Serialize(prefsState.values), error)) {
        Log::Error("preferences: could not save to " + prefsState.file.string() + ": " + error);
        if (NoSpace(error)) Prefs::OutOfSpace().Raise();
        return false;
    }
    prefsState.onDisk = true;
    StorageWritten();
    return true;
}

// A run that began on unreadable store files saves nothing over them; at each save it looks
// again, and once they read, what they hold replaces this run's values before anything is written.
bool ReadableAgain() {
    if (!prefsState.unreadable) return true;
    Loaded again = Load(prefsState.file);
    if (again.unreadable) {
        Log::Error("preferences: not saved, the store files still cannot be read");
        return false;
    }
    Log::Error("preferences: " + prefsState.file.string() + " reads again; its values replace this run's");
    prefsState.values = std::move(again.values);
    prefsState.onDisk = again.onDisk;
    prefsState.unreadable = false;
    Prefs::Reread().Raise();
    return !again.restored || Write();
}

void Persist() {
    prefsState.onDisk = false;
    if (!prefsState.open) return;
    if (prefsState.batchDepth > 0) { prefsState.batchDirty = true; return; }
    if (!prefsState.unreadable) {
        Write();
        return;
    }
    ReadableAgain();
}

// Writing a value the file already holds would only wait on the disk (the sound switch does so
// at every start, before the first frame): nothing is written then.
template <typename T>
void SetPref(const std::string& key, const T& value) {
    auto it = prefsState.values.find(key);
    if (prefsState.onDisk && it != prefsState.values.end()) {
        // Null when the key holds the other type, so changing an int to a string is always
        // written.
        const T* old = std::get_if<T>(&it->second);
        if (old && *old == value) return;
    }
    prefsState.values[key] = value;
    Persist();
}

}  // namespace

void Prefs::Open(const fs::path& dir) {
    prefsState = PrefsState{};
    prefsState.dir = dir;
    prefsState.file = dir / "prefs.txt";
    prefsState.open = true;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) Log::Error("preferences: cannot create data folder " + dir.string() + ": " + ec.message());
    Loaded loaded = Load(prefsState.file);
    prefsState.values = std::move(loaded.values);
    prefsState.onDisk = loaded.onDisk;
    prefsState.unreadable = loaded.unreadable;
    if (loaded.restored) Persist();
}

// Writes nothing itself, so end any Batch first: its postponed changes would be dropped with the
// state.
void Prefs::Close() { prefsState = PrefsState{}; }

Prefs::Batch::Batch() { ++prefsState.batchDepth; }

Prefs::Batch::~Batch() {
    // The depth is already 0 when Open or Close reset the state inside this scope; the first test
    // keeps it from going negative. Inner scopes only count down, and a batch without changes
    // writes nothing.
    if (prefsState.batchDepth == 0 || --prefsState.batchDepth > 0 || !prefsState.batchDirty) return;
    prefsState.batchDirty = false;
    Persist();
}
// Refers to the live state, so a later Open or Close changes what the reference reads.
const fs::path& Prefs::file() { return prefsState.file; }

// No conversion between types: "5" stored by SetString gives def here, as a missing key does.
int Prefs::GetInt(const std::string& key, int def) {
    auto it = prefsState.values.find(key);
    if (it == prefsState.values.end()) return def;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : def;
}

void Prefs::SetInt(const std::string& key, int value) { SetPref(key, value); }

std::string Prefs::GetString(const std::string& key, const std::string& def) {
    auto it = prefsState.values.find(key);
    if (it == prefsState.values.end()) return def;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : def;
}

void Prefs::SetString(const std::string& key, const std::string& value) { SetPref(key, value); }

bool Prefs::HasKey(const std::string& key) { return prefsState.values.count(key) > 0; }

void Prefs::DeleteKey(const std::string& key) {
    // Deleting a missing key leaves the disk alone.
    if (prefsState.values.erase(key) > 0) Persist();
}

// Writes even when the store was already empty; the file is then the header and "end 0 811c9dc5",
// the checksum of no bytes.
void Prefs::DeleteAll() {
    prefsState.values.clear();
    Persist();
}

bool Prefs::Save() {
    if (!prefsState.open) return false;
    if (prefsState.unreadable) return ReadableAgain() && (prefsState.onDisk || Write());
    return Write();
}

engine::Event<>& Prefs::Reread() {
    static engine::Event<> event;
    return event;
}

engine::Event<>& Prefs::OutOfSpace() {
    static engine::Event<> event;
    return event;
}

// A stored string "none" looks the same as a missing key; HasKey tells them apart.
std::string Prefs::Describe(const std::string& key) {
    auto it = prefsState.values.find(key);
    if (it == prefsState.values.end()) return "none";
    if (const int* i = std::get_if<int>(&it->second)) return std::to_string(*i);
    return std::get<std::string>(it->second);
}

std::vector<std::string> Prefs::Keys() {
    std::vector<std::string> keys;
    for (const auto& kv : prefsState.values) keys.push_back(kv.first);
    return keys;
}

bool PrefsFiles::Write(const fs::path& file, const std::string& content, std::string& error) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) { error = std::strerror(errno); return false; }
    const char* p = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        // write may take only part of the data, so the loop moves on by what was accepted; a
        // signal before any byte was taken just repeats the call.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            ::close(fd);
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // Some file systems report a failed write only at close, so its result counts too.
    if (::close(fd) != 0) { error = std::strerror(errno); return false; }
    return true;
}

bool PrefsFiles::Sync(const fs::path& file, std::string& error) {
    // fsync through a new descriptor flushes the same file's data.
    int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) { error = std::strerror(errno); return false; }
    const bool synced = ::fsync(fd) == 0;
    if (!synced) error = std::strerror(errno);
    // A close error is reported only if the sync worked, so it cannot hide the first error.
    if (::close(fd) != 0 && synced) { error = std::strerror(errno); return false; }
    return synced;
}

bool PrefsFiles::Keep(const fs::path& from, const fs::path& to, std::string& error) {
    ::unlink(to.c_str());
    // A hard link gives the old content a second name without copying it. It stays unchanged
    // because new content goes to the .tmp and a rename, never into the old file. The link needs
    // `to` to be gone first; where linking fails, the file is copied.
    if (::link(from.c_str(), to.c_str()) == 0) return true;
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) { error = ec.message(); return false; }
    return true;
}

// rename replaces an existing target in one step, but only within one file system, which is why
// the .tmp lies beside its target.
bool PrefsFiles::Rename(const fs::path& from, const fs::path& to, std::string& error) {
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    error = std::strerror(errno);
    return false;
}

// Syncing the folder makes the rename itself last through a power loss; syncing the file covers
// only its content.
bool PrefsFiles::SyncFolder(const fs::path& folder, std::string& error) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) { error = std::strerror(errno); return false; }
    const bool synced = ::fsync(fd) == 0;
    if (!synced) error = std::strerror(errno);
    ::close(fd);
    return synced;
}

void PrefsFiles::Remove(const fs::path& file) { ::unlink(file.c_str()); }

// The object must outlive its use here; null goes back to the real files.
void Prefs::UseFiles(PrefsFiles* files) { g_files = files; }

// An empty variable counts as unset. XDG_DATA_HOME=/data gives /data/yapboz; otherwise
// HOME=/home/me gives /home/me/.local/share/yapboz. With neither, the folder is relative to the
// working directory.
fs::path Prefs::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "yapboz";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / "yapboz";
    return fs::path(".yapboz");
}

}  // namespace engine
