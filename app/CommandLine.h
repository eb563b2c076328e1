#pragma once
// The game's command line.
#include <optional>
#include <string>
#include <vector>

namespace yapboz {

struct Options {
    bool headless = false;
    std::string dataDir;            // empty: the platform's per-user folder
    std::string systemLanguage;     // empty: what the platform reports
    std::string platform;           // "android" | "desktop" | empty
    std::optional<unsigned long long> seed;
    std::string now;                // "YYYY-MM-DD HH:MM:SS"
    std::string script;             // "-" reads standard input
    std::string resources;
    std::string scene;
    std::string addPhoto;  // a picture file offered to the parent's photo panel at start
    int windowWidth = 1280, windowHeight = 720;
    bool fullscreen = false;
    double screenshotAfter = -1;
    std::string screenshotFile;
    // The desktop's house interstitial: loads this long after each request; never when negative.
    double adLoadSeconds = 2;
    bool adsTest = false;           // the test advertising unit
};

// Parses argv; on a bad command line returns nullopt and sets error.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
std::string Usage();
// A resources folder given on the command line that holds no game (missing, not a folder, no
// catalogue) would start on empty pages: false with the reason in error.
bool CheckResourcesFolder(const Options& options, std::string& error);

}  // namespace yapboz
