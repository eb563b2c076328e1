#pragma once
// Memory housekeeping: handing freed heap memory back to the system, releasing assets that
// nothing refers to any more, and reading how much memory the process holds.
namespace engine {

class Memory {
public:
    // A full collection: freed heap pages go back to the system (malloc_trim on glibc; nothing
    // where there is no such call). Counted, for tests.
    static void Collect();
    static int collections();

    // Releases every asset nothing refers to: cached pictures, clips and fonts, the sound
    // device's decoded copies of clips no longer held, and the open font faces (reopened on use).
    // Textures follow their pictures at the next drawing.
    static void UnloadUnusedAssets();
    static int unloads();

    // Resident memory of the process now, in kilobytes (0 where it cannot be read).
    static long ResidentKB();

    static void ResetCounts();
};

}  // namespace engine
