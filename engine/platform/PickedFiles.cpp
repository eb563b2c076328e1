#include "engine/platform/PickedFiles.h"

#include <algorithm>
#include <deque>
#include <vector>
#include <filesystem>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {
std::deque<std::string> g_picked;

#ifdef __EMSCRIPTEN__
// The page writes each chosen file into this folder of the page's memory (engine/platform/web/pre.js).
constexpr const char* kPageFolder = "/picked";

void CollectFromPage() {
    std::error_code ec;
    std::vector<std::string> found;
    for (std::filesystem::directory_iterator it(kPageFolder, ec), end; !ec && it != end; it.increment(ec))
        found.push_back(it->path().string());
    std::sort(found.begin(), found.end());  // named by arrival
    for (auto& f : found) {
        // Moved aside so that it is delivered once; the game reads it from there.
        const std::string taken = f + ".taken";
        if (f.size() > 6 && f.compare(f.size() - 6, 6, ".taken") == 0) continue;
        std::filesystem::rename(f, taken, ec);
        if (!ec) g_picked.push_back(taken);
    }
}
#endif
}  // namespace

void PickedFiles::Deliver(const std::string& path) { g_picked.push_back(path); }

std::optional<std::string> PickedFiles::Take() {
#ifdef __EMSCRIPTEN__
    CollectFromPage();
#endif
    if (g_picked.empty()) return std::nullopt;
    std::string f = std::move(g_picked.front());
    g_picked.pop_front();
    return f;
}

bool PickedFiles::ChoosePicture() {
#ifdef __EMSCRIPTEN__
    return EM_ASM_INT({ return Module.yapbozChoosePicture ? (Module.yapbozChoosePicture(), 1) : 0; }) != 0;
#else
    return false;
#endif
}

void PickedFiles::Reset() { g_picked.clear(); }

}  // namespace engine
