#include "game/common/YapbozTur.h"

namespace yapboz {
namespace {
struct Row {
    YapbozTurleri value;
    const char* name;
};
constexpr Row kRows[] = {
    {YapbozTurleri::None, "None"},
    {YapbozTurleri::Hayvanlar, "Hayvanlar"},
    {YapbozTurleri::Meslekler, "Meslekler"},
    {YapbozTurleri::Masallar, "Masallar"},
    {YapbozTurleri::Araclar, "Araclar"},
    {YapbozTurleri::HarfVeRakamlar, "HarfVeRakamlar"},
    {YapbozTurleri::Dinozorlar, "Dinozorlar"},
    {YapbozTurleri::Buyukler, "Buyukler"},
    {YapbozTurleri::MeyvelerVeSebzeler, "MeyvelerVeSebzeler"},
};
}  // namespace

std::string Name(YapbozTurleri category) {
    for (const auto& r : kRows)
        if (r.value == category) return r.name;
    return std::to_string(static_cast<int>(category));
}

bool ParseYapbozTurleri(const std::string& name, YapbozTurleri& out) {
    for (const auto& r : kRows)
        if (name == r.name) { out = r.value; return true; }
    return false;
}

}  // namespace yapboz
