#pragma once
// The game's log: every line goes to stderr (unless muted) and is kept so tests and scripts can read it.
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(const std::string& text);
    static void Warning(const std::string& text);
    static void Error(const std::string& text);
    static void Write(LogLevel level, const std::string& text);

    static const std::vector<LogLine>& Lines();
    static bool Contains(const std::string& fragment);
    static void Clear();
    // Tests that provoke errors on purpose keep stderr clean with this.
    static void MuteStderr(bool muted);
};

}  // namespace engine
