/*
 * Appends lines to one list shared by the whole process and echoes them to stderr. Info, Warning
 * and Error only pick the level and hand over to Write; reading and clearing use the same list.
 * Muting affects the echo alone.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
std::vector<LogLine>& Kept() {
    static std::vector<LogLine> lines;
    return lines;
}
bool g_muted = false;
constexpr std::size_t kMaxLines = 10000;  // a long session must not grow without bound
}  // namespace

void Log::Write(LogLevel level, const std::string& text) {
    auto& lines = Kept();
    // At 10000 lines the oldest 5000 go in one erase, so the cost of shifting the rest comes once
    // per 5000 writes.
    if (lines.size() >= kMaxLines) lines.erase(lines.begin(), lines.begin() + kMaxLines / 2);
    lines.push_back({level, text});
    if (!g_muted) {
        const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
        std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
    }
}

void Log::Info(const std::string& text) { Write(LogLevel::Info, text); }
void Log::Warning(const std::string& text) { Write(LogLevel::Warning, text); }
void Log::Error(const std::string& text) { Write(LogLevel::Error, text); }
const std::vector<LogLine>& Log::Lines() { return Kept(); }
void Log::Clear() { Kept().clear(); }
void Log::MuteStderr(bool muted) { g_muted = muted; }

bool Log::Contains(const std::string& fragment) {
    for (const auto& l : Kept())
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
