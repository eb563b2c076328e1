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

namespace languagetest {

class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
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
        std::filesystem::remove_all(root, ec);
    }

    void Write(const std::string& relative, const std::string& bytes) {
        auto file = root / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // A short silent mono WAV clip of `seconds`.
    void WriteClip(const std::string& relative, double seconds = 0.5) {
        const std::uint32_t rate = 8000;
        const auto samples = static_cast<std::uint32_t>(seconds * rate);
        std::string b;
        auto u32 = [&b](std::uint32_t v) { for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF); };
        auto u16 = [&b](std::uint16_t v) { b += static_cast<char>(v & 0xFF); b += static_cast<char>(v >> 8); };
        b += "RIFF";
        u32(36 + samples * 2);
        b += "WAVEfmt ";
        u32(16);
        u16(1);
        u16(1);
        u32(rate);
        u32(rate * 2);
        u16(2);
        u16(16);
        b += "data";
        u32(samples * 2);
        b.append(samples * 2, '\0');
        Write(relative + ".wav", b);
    }
    // Copies the game's own language files of these codes.
    void CopyLanguageFiles(const std::vector<std::string>& codes) {
        for (const auto& code : codes)
            for (const char* kind : {"_animals", "_professions", "_fruits", "_ui"}) {
                std::string name = "DilDosyalari/" + code + kind + ".xml";
                std::filesystem::create_directories(root / "DilDosyalari");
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
