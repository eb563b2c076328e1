// The preference store as the game finds it at start: a main file and, after an interrupted save,
// a pending copy and a backup. The input holds the three, split by a line "=====".
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/Prefs.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path dir = [] {
        engine::Log::MuteStderr(true);
        fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        return base / ("yapboz-prefs-fuzz-" + std::to_string(::getpid()));
    }();
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    const std::string input(reinterpret_cast<const char*>(data), size);
    const char* names[] = {"prefs.txt", "prefs.txt.tmp", "prefs.txt.bak"};
    std::size_t start = 0;
    for (const char* name : names) {
        const std::size_t cut = input.find("\n=====\n", start);
        std::ofstream(dir / name, std::ios::binary) << input.substr(start, cut == std::string::npos ? cut : cut - start);
        if (cut == std::string::npos) break;
        start = cut + 7;
    }
    engine::Prefs::Open(dir);
    for (const std::string& key : engine::Prefs::Keys()) {
        (void)engine::Prefs::GetInt(key);
        (void)engine::Prefs::Describe(key);
    }
    engine::Prefs::SetInt("yildiz_count", engine::Prefs::GetInt("yildiz_count") + 1);
    engine::Prefs::Close();
    engine::Log::Clear();
    return 0;
}
