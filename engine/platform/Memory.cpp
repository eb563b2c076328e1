/*
 * Passes housekeeping requests on to the allocator, the resource cache, the sound device and the
 * font code, counting the calls, and reads resident memory from the kernel.
 */
#include "engine/platform/Memory.h"

#include <cstdio>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <unistd.h>
#endif

#include "engine/audio/AudioSource.h"
#include "engine/io/Resources.h"
#include "engine/render/TextRenderer.h"

namespace engine {
namespace {
int g_collections = 0;
int g_unloads = 0;
}  // namespace

void Memory::Collect() {
    ++g_collections;
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

int Memory::collections() { return g_collections; }

void Memory::UnloadUnusedAssets() {
    ++g_unloads;
    Resources::UnloadUnusedAssets();
    // Runs after the resource cache has dropped its unused clips, so the list of files to keep is
    // already the shortened one.
    if (AudioBackend* device = AudioSource::backend()) device->ReleaseUnused(Resources::CachedClipFiles());
    CloseFonts();
}

int Memory::unloads() { return g_unloads; }

long Memory::ResidentKB() {
#if defined(__linux__)
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long size = 0, resident = 0;
    const int read = std::fscanf(f, "%ld %ld", &size, &resident);
    std::fclose(f);
    if (read != 2) return 0;
    // The kernel counts in pages: 256 pages of 4096 bytes give 1024 KB.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
#else
    return 0;
#endif
}

void Memory::ResetCounts() {
    g_collections = 0;
    g_unloads = 0;
}

}  // namespace engine
