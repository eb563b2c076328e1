#pragma once
// Persistent preferences: integer and string values by key, kept in one file in the data folder.
// Every write is durable when the call returns (new file, flush, sync, rename over the old one), so
// a crash or a full disk never leaves a half-written store. A damaged store is logged and kept aside,
// and the last good copy is used, so the player's stars never silently turn into 0. A store that is
// there but cannot be read is never taken for a missing one: no file is touched until it reads.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class PrefsFiles;

class Prefs {
public:
    // Reads the store in dir (created when missing). Without a call, values live in memory only.
    static void Open(const std::filesystem::path& dir);
    static void Close();
    static const std::filesystem::path& file();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes now; true when the store on disk holds every value.
    static bool Save();
    // Raised when the values were read from the disk again after a start that could not read the
    // store: whoever keeps a value in memory reads it anew.
    static Event<>& Reread();
    // Raised on each save that failed because the disk is full.
    static Event<>& OutOfSpace();
    // The value as text for scripts: "none" when absent.
    static std::string Describe(const std::string& key);
    static std::vector<std::string> Keys();

    // While a Batch lives, writes change the values at once but reach the disk together in one
    // durable write when the outermost Batch ends: keys that must agree (a price paid and the thing
    // bought) are on disk all changed or all unchanged, whenever the process dies.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    // The platform's per-user data folder for the game.
    static std::filesystem::path DefaultDataDir();

    // The file steps every save goes through; null puts the real ones back. For tests that stop
    // a save part way.
    static void UseFiles(PrefsFiles* files);
};

}  // namespace engine
