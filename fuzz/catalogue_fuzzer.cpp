// The puzzle catalogue reader: whatever it keeps must be a catalogue the game can run.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "game/common/YapbozTur.h"
#include "game/catalogue/Catalogue.h"

// Hands the input bytes to ParseCatalogue as text and traps when the entries it keeps break a
// rule. The first pass checks scene names, grids and prices while gathering the names; the second
// needs that complete set to check where each next leads.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> errors;
    const auto entries = yapboz::ParseCatalogue(std::string(reinterpret_cast<const char*>(data), size), &errors);
    std::set<std::string> scenes;
    for (const auto& e : entries) {
        if (e.scene.empty() || yapboz::IsReservedSceneName(e.scene) || !scenes.insert(e.scene).second) __builtin_trap();
        if (e.columns < 1 || e.rows < 1 || e.columns > 12 || e.rows > 12 || e.price < 0) __builtin_trap();
    }
    for (const auto& e : entries) {
        if (!e.next.empty() && !scenes.count(e.next)) __builtin_trap();
        // Following the next scenes from any puzzle ends.
        std::string at = e.scene;
        // Without a circle a walk visits an entry at most once, so steps stays below
        // entries.size(); a count above it proves that the chain repeats.
        for (std::size_t steps = 0; !at.empty(); ++steps) {
            if (steps > entries.size()) __builtin_trap();
            const yapboz::PuzzleEntry* found = nullptr;
            for (const auto& o : entries)
                if (o.scene == at) found = &o;
            at = found->next;
        }
    }
    return 0;
}
