/*
 * Keeps process-wide application settings in one static state and does calendar arithmetic without
 * time zones. DateTime converts to and from seconds by way of a day count, and adding time or
 * checking a date goes through that round trip. Now returns either the device's local time or a
 * set clock that can advance with game time.
 */
#include "engine/platform/Application.h"

#include <SDL.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/core/Time.h"

namespace engine {
namespace {
struct AppState {
#ifdef __ANDROID__
    RuntimePlatform platform = RuntimePlatform::Android;
#elif defined(__EMSCRIPTEN__)
    RuntimePlatform platform = RuntimePlatform::WebGL;
#else
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
#endif
    std::string language = "English";
    bool quit = false;
    // Just the value until a caller sets one; nothing here limits the frame rate.
    int fps = -1;
    bool focused = true;
    bool clockSet = false;
    bool followGameTime = true;
    DateTime clockStart;
    double clockStartGameTime = 0;
};
AppState appState;

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(int y, unsigned m, unsigned d) {
    // Years are counted from March, so a leap day falls at the end of the year: January and
    // February belong to the year before.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. Subtracting 399 first rounds negative years down
    // instead of towards zero.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March. With March as month 0, (153 * month + 2) / 5 gives the days before a
    // month: April is 1, giving 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Shifts the origin to 1970-01-01. That date has era 4, year 369 of the era and day 306, so
    // 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}
}  // namespace

std::string DateTime::ToString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

bool DateTime::Parse(const std::string& text, DateTime& out) {
    DateTime d;
    char tail = 0;
    // The extra %c catches trailing text: with anything after the seconds the count is 7 and the
    // parse fails. Fields may be shorter than their padded form, so "2026-1-2 3:4:5" is accepted.
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &d.year, &d.month, &d.day, &d.hour, &d.minute, &d.second, &tail) != 6)
        return false;
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31 || d.hour < 0 || d.hour > 23 || d.minute < 0 ||
        d.minute > 59 || d.second < 0 || d.second > 59)
        return false;
    // Converting there and back normalises an impossible day: 2026-02-30 returns as 2026-03-02 and
    // no longer matches.
    if (FromEpochSeconds(d.ToEpochSeconds()) != d) return false;  // e.g. 2026-02-30
    // Written only on success, so a failed parse leaves the caller's value alone.
    out = d;
    return true;
}

std::string DateTime::ToIso8601() const {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

bool DateTime::ParseIso8601(const std::string& text, DateTime& out) {
    static const char kShape[] = "dddd-dd-ddTdd:dd:dd";
    // The array size counts the terminating zero, hence the -1. Fixing the length at 19 also keeps
    // the index reads below in bounds.
    if (text.size() != sizeof kShape - 1) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool digit = text[i] >= '0' && text[i] <= '9';
        if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return false;
    }
    auto num = [&](std::size_t at, std::size_t len) {
        int v = 0;
        for (std::size_t i = at; i < at + len; ++i) v = v * 10 + (text[i] - '0');
        return v;
    };
    DateTime d{num(0, 4), num(5, 2), num(8, 2), num(11, 2), num(14, 2), num(17, 2)};
    // No tests for negative values are needed, because the shape check admitted digits only.
    if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31 || d.hour > 23 || d.minute > 59 ||
        d.second > 59)
        return false;
    if (FromEpochSeconds(d.ToEpochSeconds()) != d) return false;  // e.g. 2026-02-30
    out = d;
    return true;
}

// Day 0 gives 4, Thursday. The second modulo handles earlier dates, where % yields negatives: day
// -5 gives -1, then 6, Saturday.
int DateTime::DayOfWeek() const {
    std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    // 1970-01-01 was a Thursday.
    return static_cast<int>(((days + 4) % 7 + 7) % 7);
}

std::int64_t DateTime::ToEpochSeconds() const {
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 + hour * 3600 +
           minute * 60 + second;
}

// Inverse of ToEpochSeconds, with the same March-based years.
DateTime DateTime::FromEpochSeconds(std::int64_t s) {
    // Rounds down, so the remainder stays within 0 to 86399: -1 becomes day -1 with 86399 seconds
    // left, which is 1969-12-31 23:59:59.
    std::int64_t days = s >= 0 ? s / 86400 : (s - 86399) / 86400;
    std::int64_t rem = s - days * 86400;
    std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Removes the leap days gathered so far before dividing by 365, so the last day of a leap year
    // does not spill into the next.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    DateTime d;
    d.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // Month 0 is March, so 10 and 11 are January and February and belong to the following calendar
    // year, which the next line adds.
    d.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    d.year = static_cast<int>(yoe + era * 400 + (d.month <= 2));
    d.hour = static_cast<int>(rem / 3600);
    d.minute = static_cast<int>(rem % 3600 / 60);
    d.second = static_cast<int>(rem % 60);
    return d;
}

RuntimePlatform Application::platform() { return appState.platform; }
void Application::platform(RuntimePlatform p) { appState.platform = p; }

std::string Application::PlatformName(RuntimePlatform p) {
    switch (p) {
    case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
    case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::WebGL: return "WebGL";
    case RuntimePlatform::Editor: return "Editor";
    }
    return "Unknown";
}

std::string Application::systemLanguage() { return appState.language; }
void Application::systemLanguage(const std::string& name) { appState.language = name; }

// Only the language part counts: "pt_BR.UTF-8" is cut to "pt" and gives Portuguese. Codes not in
// the table, such as the "C" locale, give "Unknown".
std::string Application::LanguageFromLocale(const std::string& locale) {
    std::string lang;
    std::size_t i = 0;
    // The cast to unsigned char matters because tolower is undefined for negative char values.
    for (; i < locale.size() && locale[i] != '_' && locale[i] != '-' && locale[i] != '.'; ++i)
        lang += static_cast<char>(std::tolower(static_cast<unsigned char>(locale[i])));
    struct Row { const char* code; const char* name; };
    static const Row rows[] = {
        {"tr", "Turkish"}, {"en", "English"}, {"ru", "Russian"}, {"ar", "Arabic"}, {"hi", "Hindi"},
        {"pt", "Portuguese"}, {"es", "Spanish"}, {"de", "German"}, {"fr", "French"}, {"ja", "Japanese"},
        {"ko", "Korean"}, {"it", "Italian"}, {"nl", "Dutch"}, {"pl", "Polish"}, {"sv", "Swedish"},
        {"uk", "Ukrainian"}, {"el", "Greek"}, {"he", "Hebrew"}, {"id", "Indonesian"}, {"vi", "Vietnamese"},
        {"th", "Thai"}, {"cs", "Czech"}, {"da", "Danish"}, {"fi", "Finnish"}, {"hu", "Hungarian"},
        {"nb", "Norwegian"}, {"no", "Norwegian"}, {"ro", "Romanian"}, {"sk", "Slovak"}, {"bg", "Bulgarian"},
    };
    // Every Chinese locale is the generic Chinese the game has texts for; a platform that names
    // the script (simplified, traditional) reports those values itself.
    if (lang == "zh") return "Chinese";
    for (const auto& r : rows)
        if (lang == r.code) return r.name;
    return "Unknown";
}

std::string Application::DetectSystemLanguage() {
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string result;
        // Looks at the first preference only; if it has no name in the table, LANG is tried next.
        if (locales[0].language) result = LanguageFromLocale(locales[0].language);
        // The name has been copied into result, so the list can be freed before returning.
        SDL_free(locales);
        if (!result.empty() && result != "Unknown") return result;
    }
    const char* lang = std::getenv("LANG");
    return lang ? LanguageFromLocale(lang) : "Unknown";
}

void Application::Quit() { appState.quit = true; }
bool Application::quitRequested() { return appState.quit; }
int Application::targetFrameRate() { return appState.fps; }
void Application::targetFrameRate(int fps) { appState.fps = fps; }
bool Application::isFocused() { return appState.focused; }
void Application::focused(bool value) { appState.focused = value; }

DateTime Application::Now() {
    if (appState.clockSet) {
        // Fractions of a second are dropped, so 2.9 seconds of game time advance the clock by 2.
        // Without followGameTime it stands still at the start.
        auto elapsed = appState.followGameTime ? static_cast<std::int64_t>(Time::time() - appState.clockStartGameTime) : 0;
        return appState.clockStart.AddSeconds(elapsed);
    }
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // The C library counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

void Application::SetClock(const DateTime& start, bool followGameTime) {
    appState.clockSet = true;
    appState.clockStart = start;
    appState.followGameTime = followGameTime;
    // Remembers the game time of this call, so the clock reads exactly start now and advances from
    // here.
    appState.clockStartGameTime = Time::time();
}

// Also returns the platform to the build's default and the clock to the device's time.
void Application::Reset() { appState = AppState{}; }

}  // namespace engine
