/*
 * Ties each puzzle category to its name and its page scene through one table, which every function
 * here searches from the top. A new category needs a row in it to be parsed, named or given a
 * page, and that row also reserves its page name against use by a puzzle.
 */
#include "game/common/YapbozTur.h"

namespace yapboz {
namespace {
struct Row {
    YapbozTurleri value;
    const char* name;
    const char* page;  // the category's page scene; the home page for None
};
constexpr Row kRows[] = {
    {YapbozTurleri::None, "None", "anasayfa"},
    {YapbozTurleri::Hayvanlar, "Hayvanlar", "hayvanlaranasayfa"},
    {YapbozTurleri::Meslekler, "Meslekler", "meslekleranasayfa"},
    {YapbozTurleri::Masallar, "Masallar", "masallaranasayfa"},
    {YapbozTurleri::Araclar, "Araclar", "araclaranasayfa"},
    {YapbozTurleri::HarfVeRakamlar, "HarfVeRakamlar", "harfverakamlaranasayfa"},
    {YapbozTurleri::Dinozorlar, "Dinozorlar", "dinozorlaranasayfa"},
    {YapbozTurleri::Buyukler, "Buyukler", "buyukleranasayfa"},
    {YapbozTurleri::MeyvelerVeSebzeler, "MeyvelerVeSebzeler", "meyvelervesebzeler"},
};
}  // namespace

// A value without a row gives its number as text, such as "42", which ParseYapbozTurleri does not
// read back.
std::string Name(YapbozTurleri category) {
    for (const auto& r : kRows)
        if (r.value == category) return r.name;
    return std::to_string(static_cast<int>(category));
}

std::string PageScene(YapbozTurleri category) {
    for (const auto& r : kRows)
        if (r.value == category) return r.page;
    return "";
}

// The home page succeeds with None, so tell failure by the return value; out is then unchanged.
bool CategoryOfPage(const std::string& scene, YapbozTurleri& out) {
    for (const auto& r : kRows)
        if (scene == r.page) { out = r.value; return true; }
    return false;
}

bool IsReservedSceneName(const std::string& scene) {
    for (const auto& r : kRows)
        if (scene == r.page) return true;
    return false;
}

bool ParseYapbozTurleri(const std::string& name, YapbozTurleri& out) {
    for (const auto& r : kRows)
        if (name == r.name) { out = r.value; return true; }
    return false;
}

}  // namespace yapboz
