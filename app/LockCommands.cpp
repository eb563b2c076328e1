// Automation for stars and locks: write or remove a preference through the game's own store (to
// start from a given star count, lock state or damaged value), and list the locks of the current
// category page.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "app/ScriptRunner.h"
#include "engine/core/Object.h"
#include "engine/io/Prefs.h"
#include "game/catalogue/Catalogue.h"
#include "game/stars/KilitliButonlar.h"
#include "game/stars/KilitliButton.h"
#include "game/stars/PlayerStats.h"

namespace yapboz {
using namespace engine;

namespace {

bool WholeNumber(const std::string& text, int& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || errno != 0 || v < INT_MIN || v > INT_MAX || text.find_first_of(" \t+") != std::string::npos) return false;
    value = static_cast<int>(v);
    return true;
}

// Digits with at most a leading minus: meant as a number, whether or not an int holds it.
bool LooksNumeric(const std::string& text) {
    const std::size_t digits = text.rfind('-', 0) == 0 ? 1 : 0;
    return text.size() > digits && text.find_first_not_of("0123456789", digits) == std::string::npos;
}

// The star count lives in memory once loaded; a script that writes it means the game to go on
// with the new value, as after a restart.
void ReloadStarsIf(const std::string& key) {
    if (key == PlayerStats::yildizCountSaveName) PlayerStats::LoadYildizCount();
}

// "locked PRICE" for a puzzle whose lock object shows, "open" otherwise.
std::string LockState(const KilitliButonlar* registry, const std::string& lockName) {
    if (!registry) return "open";
    for (const auto& entry : registry->butonKilitİkilisi) {
        Object* lock = entry.kilitButtonObjesi.get();
        if (!lock || lock->name() != lockName || !lock->activeInHierarchy()) continue;
        auto* kb = lock->GetComponent<KilitliButton>();
        return "locked " + std::to_string(kb ? kb->fiyat : 0);
    }
    return "open";
}

}  // namespace

void AddLockCommands(ScriptRunner& runner) {
    runner.AddCommand("set pref", ArgCount(2, 2), [&runner](const ScriptRunner::Args& a) {
        int number = 0;
        const bool whole = WholeNumber(a[1], number);
        // A number the store cannot hold would be kept as text, which no reader of numbers takes.
        if (!whole && LooksNumeric(a[1]))
            throw ScriptError("\"" + a[1] + "\" is beyond the whole numbers the store holds (" + std::to_string(INT_MIN) +
                              " to " + std::to_string(INT_MAX) + ")");
        if (a[0] == PlayerStats::yildizCountSaveName && (!whole || number != PlayerStats::Bounded(number)))
            throw ScriptError("the star count is a whole number from 0 to " + std::to_string(PlayerStats::kMaxYildizCount) +
                              ", not \"" + a[1] + "\"");
        if (whole)
            Prefs::SetInt(a[0], number);
        else
            Prefs::SetString(a[0], a[1]);
        ReloadStarsIf(a[0]);
        runner.out() << "pref " << a[0] << ": " << Prefs::Describe(a[0]) << "\n";
    });
    runner.AddCommand("delete pref", ArgCount(1, 1), [&runner](const ScriptRunner::Args& a) {
        Prefs::DeleteKey(a[0]);
        ReloadStarsIf(a[0]);
        runner.out() << "pref " << a[0] << ": " << Prefs::Describe(a[0]) << "\n";
    });
    // One line per puzzle of the page, in catalogue order.
    runner.AddCommand("print locks", ArgCount(0, 0), [&runner](const ScriptRunner::Args&) {
        const std::string page = runner.engine().activeScene().name;
        const KilitliButonlar* registry = nullptr;
        for (Object* o : runner.engine().AllObjects())
            if (auto* r = o->GetComponent<KilitliButonlar>(); r && !o->destroyPending()) registry = r;
        bool any = false;
        for (const PuzzleEntry& p : PuzzleCatalogue()) {
            if (PageScene(p.category) != page) continue;
            const std::string name = KilitliButonlar::KilitAdi(p.scene);
            runner.out() << "lock " << name << ": " << LockState(registry, name) << "\n";
            any = true;
        }
        if (!any) throw ScriptError("\"" + page + "\" is not a category page");
    });
}

}  // namespace yapboz
