#pragma once
// What the game asks of the device: which platform it runs on, the system language, quitting,
// the local clock, frame rate and quality settings.
#include <cstdint>
#include <string>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, Android, WebGL, Editor };

struct DateTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    // "YYYY-MM-DD HH:MM:SS"
    std::string ToString() const;
    static bool Parse(const std::string& text, DateTime& out);
    // "YYYY-MM-DDTHH:MM:SS" (ISO 8601 local date and time), the same on every device culture.
    std::string ToIso8601() const;
    // Exactly that form and a real date; false for anything else.
    static bool ParseIso8601(const std::string& text, DateTime& out);
    // 0 Sunday, 1 Monday, ... 6 Saturday.
    int DayOfWeek() const;
    DateTime AddDays(int days) const { return AddSeconds(static_cast<std::int64_t>(days) * 86400); }
    DateTime AtTime(int hour, int minute, int second) const { return {year, month, day, hour, minute, second}; }
    // Seconds since 1970-01-01 00:00:00 of this wall-clock reading (no time zone involved).
    std::int64_t ToEpochSeconds() const;
    static DateTime FromEpochSeconds(std::int64_t seconds);
    DateTime AddSeconds(std::int64_t seconds) const { return FromEpochSeconds(ToEpochSeconds() + seconds); }
    bool operator==(const DateTime&) const = default;
};

class Application {
public:
    static RuntimePlatform platform();
    static void platform(RuntimePlatform p);
    static std::string PlatformName(RuntimePlatform p);

    // The device language as the platform names it: "Turkish", "English", "Chinese", ...
    static std::string systemLanguage();
    static void systemLanguage(const std::string& name);
    // What the desktop reports as its preferred language (SDL's preferred locales, then LANG).
    static std::string DetectSystemLanguage();
    // Maps a locale such as "tr_TR.UTF-8", "zh-CN" or "ar" to the platform's language name.
    static std::string LanguageFromLocale(const std::string& locale);

    static void Quit();
    static bool quitRequested();

    static int targetFrameRate();
    static void targetFrameRate(int fps);

    static bool isFocused();
    static void focused(bool value);

    // Local date and time; starts at the --now reading when one was given, then runs with game time.
    static DateTime Now();
    static void SetClock(const DateTime& start, bool followGameTime);

    static void Reset();
};

}  // namespace engine
