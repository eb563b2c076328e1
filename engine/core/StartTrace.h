#pragma once
// Where start-up goes: with YAPBOZ_TRACE_START set, each mark on the way to the first frames prints
// to stderr the milliseconds since the first mark (main's). Costs one test of a flag otherwise.
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace engine {

inline void TraceStart(const char* what) {
    static const bool on = std::getenv("YAPBOZ_TRACE_START") != nullptr;
    static const auto t0 = std::chrono::steady_clock::now();
    if (!on) return;
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::fprintf(stderr, "start: %8.2f ms %s\n", ms, what);
}

}  // namespace engine
