#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/QualitySettings.h"

namespace engine {

Image BleedTransparentColour(const Image& image, int passes) {
    Image out = image;
    if (image.empty()) return out;
    const int w = image.width, h = image.height;
    const std::size_t n = static_cast<std::size_t>(w) * h;
    std::vector<std::uint8_t> filled(n);
    double sum[3] = {0, 0, 0}, weight = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t* p = image.rgba.data() + i * 4;
        if (p[3] == 0) continue;
        filled[i] = 1;
        for (int c = 0; c < 3; ++c) sum[c] += p[c] * static_cast<double>(p[3]);
        weight += p[3];
    }
    if (weight == 0) return out;  // nothing visible: nothing can fringe

    // Each pass gives every clear pixel next to a filled one (of the eight around it) the mean
    // colour of those neighbours, as they were when the pass began. The 3 x 3 sums are taken as
    // sums of three rows' 3-wide sums, kept for the row above, this row and the row below.
    std::vector<std::size_t> grown;
    std::vector<int> rows(static_cast<std::size_t>(3) * w * 4);
    // One row's filled colours and counts, one pixel of zeros either side.
    std::vector<int> masked(static_cast<std::size_t>(w + 2) * 4, 0);
    auto rowSums = [&](int y, int* __restrict dst) {
        const std::uint8_t* f = filled.data() + static_cast<std::size_t>(y) * w;
        const std::uint8_t* px = out.rgba.data() + static_cast<std::size_t>(y) * w * 4;
        int* __restrict m = masked.data() + 4;
        for (int x = 0; x < w; ++x) {
            const int on = f[x];
            m[x * 4] = px[x * 4] * on;
            m[x * 4 + 1] = px[x * 4 + 1] * on;
            m[x * 4 + 2] = px[x * 4 + 2] * on;
            m[x * 4 + 3] = on;
        }
        const int* __restrict v = masked.data();
        for (int i = 0; i < w * 4; ++i) dst[i] = v[i] + v[i + 4] + v[i + 8];
    };
    for (int pass = 0; pass < passes; ++pass) {
        grown.clear();
        int* above = rows.data();
        int* here = above + static_cast<std::size_t>(w) * 4;
        int* below = here + static_cast<std::size_t>(w) * 4;
        std::fill(above, above + static_cast<std::size_t>(w) * 4, 0);
        rowSums(0, here);
        for (int y = 0; y < h; ++y) {
            if (y + 1 < h) rowSums(y + 1, below);
            else std::fill(below, below + static_cast<std::size_t>(w) * 4, 0);
            const std::uint8_t* f = filled.data() + static_cast<std::size_t>(y) * w;
            for (int x = 0; x < w; ++x) {
                if (f[x]) continue;
                const int k = x * 4;
                const int count = above[k + 3] + here[k + 3] + below[k + 3];
                if (count == 0) continue;
                std::uint8_t* p = out.at(x, y);
                for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>((above[k + c] + here[k + c] + below[k + c]) / count);
                grown.push_back(static_cast<std::size_t>(y) * w + x);
            }
            // The row sums of row y were taken before its clear pixels changed; row y + 1's too.
            std::swap(above, here);
            std::swap(here, below);
        }
        if (grown.empty()) break;
        for (std::size_t i : grown) filled[i] = 1;  // after the pass, so growth is even in all directions
    }
    std::uint8_t average[3];
    for (int c = 0; c < 3; ++c) average[c] = static_cast<std::uint8_t>(sum[c] / weight + 0.5);
    for (std::size_t i = 0; i < filled.size(); ++i)
        if (!filled[i])
            for (int c = 0; c < 3; ++c) out.rgba[i * 4 + c] = average[c];
    out.bled = true;
    return out;
}

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

TextureCache::~TextureCache() {
    for (auto& [key, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

SDL_Texture* TextureCache::Upload(const Image& image) const {
    if (image.empty() || !renderer_) return nullptr;
    if (!image.EnsurePixels()) {
        Log::Warning("cannot make a texture: the picture's pixels are gone");
        return nullptr;
    }
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!t) {
        Log::Warning(std::string("cannot make a texture: ") + SDL_GetError());
        return nullptr;
    }
    if (image.bled) {
        SDL_UpdateTexture(t, nullptr, image.rgba.data(), image.width * 4);
    } else {
        const Image prepared = BleedTransparentColour(image);
        SDL_UpdateTexture(t, nullptr, prepared.rgba.data(), image.width * 4);
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<const Image>& image) {
    if (!image || image->empty()) return nullptr;
    auto it = entries_.find(image.get());
    if (it != entries_.end()) {
        if (it->second.image.lock() == image) return Filtered(it->second);
        // Same address, new picture: the old one died and its memory was reused.
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        entries_.erase(it);
    }
    // A picture larger than the quality level's pictures (a 1024-pixel figure on a card at
    // medium) goes up at that size: drawn at a fraction of it, it looks the same, for a quarter
    // of the memory. Drawing works in texture fractions, so nothing else notices. A figure read
    // from its file is decoded straight at that size.
    const int side = QualitySettings::pictureSize();
    Entry e{image, nullptr, true};
    if (std::max(image->width, image->height) > side && !image->empty())
        e.texture = Upload(ShrunkToFit(*image, side));
    else
        e.texture = Upload(*image);
    ++uploads_;
    if (e.texture && releaseAfterUpload_ && image->releasable()) image->ReleasePixels();
    return Filtered(entries_[image.get()] = e);
}

// Pictures follow the quality level's filtering; labels stay smooth.
SDL_Texture* TextureCache::Filtered(Entry& e) {
    const bool linear = QualitySettings::linearFiltering();
    if (e.texture && e.linear != linear) {
        SDL_SetTextureScaleMode(e.texture, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        e.linear = linear;
    }
    return e.texture;
}

void TextureCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.image.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
