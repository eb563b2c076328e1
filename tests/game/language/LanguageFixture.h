/*
 * SetUp points the static resource root at a new, empty folder and clears the process-wide
 * preferences, log, platform and language state before a test body runs; TearDown clears the
 * language state and preferences again and deletes the folder. The helpers in between put files
 * under root, which is unset until SetUp has run, so a derived fixture calls LanguageTest::SetUp
 * first. The engine is a plain member: googletest builds a new fixture object per test, so it
 * exists before SetUp and is destroyed after TearDown.
 */
#pragma once
// What the language tests share: a fresh engine and language state per test, and a private
// resource folder the test fills with exactly the files it needs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/platform/Application.h"
#include "game/common/YapbozTur.h"
#include "game/language/LanguageObjects.h"
#include "tests/engine/audio/WavWriter.h"

namespace languagetest {

class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        // The process id keeps test binaries that run side by side apart, the counter the tests
        // within one process: process 4711 uses yapboz-language-4711-0, then
        // yapboz-language-4711-1.
        root = std::filesystem::temp_directory_path() /
               ("yapboz-language-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(root);
        engine::Resources::SetRoot(root);
        engine::Prefs::Close();
        engine::Prefs::DeleteAll();
        engine::Log::Clear();
        engine::Log::MuteStderr(true);
        engine::Application::Reset();
        yapboz::ResetLanguageState();
        yapboz::YapbozTur::yapbozTuru = yapboz::YapbozTurleri::None;
    }
    void TearDown() override {
        engine::Log::MuteStderr(false);
        yapboz::ResetLanguageState();
        yapboz::YapbozTur::yapbozTuru = yapboz::YapbozTurleri::None;
        engine::Prefs::DeleteAll();
        std::error_code ec;
        // The error_code overload does not throw on a failed delete, and ec is ignored, so a
        // leftover folder never fails a test.
        std::filesystem::remove_all(root, ec);
    }

    void Write(const std::string& relative, const std::string& bytes) {
        auto file = root / relative;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream is closed at the end of this statement, so the file is complete
        // when Write returns.
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // A short silent mono WAV clip of `seconds`.
    void WriteClip(const std::string& relative, double seconds = 0.5) {
        auto file = root / (relative + ".wav");
        std::filesystem::create_directories(file.parent_path());
        // The default half second at 8000 Hz becomes 4000 samples; the cast drops any fraction of
        // a sample.
        audiotest::WriteWav(file, {8000, 1, 16, static_cast<int>(seconds * 8000), 0.0});
    }
    // Copies the game's own language files of these codes.
    void CopyLanguageFiles(const std::vector<std::string>& codes) {
        for (const auto& code : codes)
            for (const char* kind : {"_animals", "_professions", "_fruits", "_ui"}) {
                std::string name = "DilDosyalari/" + code + kind + ".xml";
                std::filesystem::create_directories(root / "DilDosyalari");
                // Overwriting lets a code be copied twice or over a file written earlier. A
                // missing source file throws and so fails the test.
                std::filesystem::copy_file(std::filesystem::path(YAPBOZ_SOURCE_RESOURCES) / name, root / name,
                                           std::filesystem::copy_options::overwrite_existing);
            }
    }

    // The texts of the log, in order.
    static std::vector<std::string> LogTexts() {
        std::vector<std::string> out;
        for (const auto& l : engine::Log::Lines()) out.push_back(l.text);
        return out;
    }

    std::filesystem::path root;
    engine::Engine engine;
};

}  // namespace languagetest
