#include "engine/render/Texture.h"

#include <SDL.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/QualitySettings.h"

namespace engine {

Image BleedTransparentColour(const Image& image, int passes) {
    Image out = image;
    if (image.empty()) return out;
    const int w = image.width, h = image.height;
    std::vector<std::uint8_t> filled(static_cast<std::size_t>(w) * h);
    double sum[3] = {0, 0, 0}, weight = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = image.at(x, y);
            if (p[3] == 0) continue;
            filled[static_cast<std::size_t>(y) * w + x] = 1;
            for (int c = 0; c < 3; ++c) sum[c] += p[c] * static_cast<double>(p[3]);
            weight += p[3];
        }
    if (weight == 0) return out;  // nothing visible: nothing can fringe

    std::vector<std::size_t> grown;
    for (int pass = 0; pass < passes; ++pass) {
        grown.clear();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (filled[static_cast<std::size_t>(y) * w + x]) continue;
                int acc[3] = {0, 0, 0}, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        if (!filled[static_cast<std::size_t>(ny) * w + nx]) continue;
                        const std::uint8_t* q = out.at(nx, ny);
                        for (int c = 0; c < 3; ++c) acc[c] += q[c];
                        ++n;
                    }
                if (n == 0) continue;
                std::uint8_t* p = out.at(x, y);
                for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(acc[c] / n);
                grown.push_back(static_cast<std::size_t>(y) * w + x);
            }
        if (grown.empty()) break;
        for (std::size_t i : grown) filled[i] = 1;  // after the pass, so growth is even in all directions
    }
    std::uint8_t average[3];
    for (int c = 0; c < 3; ++c) average[c] = static_cast<std::uint8_t>(sum[c] / weight + 0.5);
    for (std::size_t i = 0; i < filled.size(); ++i)
        if (!filled[i])
            for (int c = 0; c < 3; ++c) out.rgba[i * 4 + c] = average[c];
    return out;
}

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

TextureCache::~TextureCache() {
    for (auto& [key, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

SDL_Texture* TextureCache::Upload(const Image& image) const {
    if (image.empty() || !renderer_) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!t) {
        Log::Warning(std::string("cannot make a texture: ") + SDL_GetError());
        return nullptr;
    }
    Image prepared = BleedTransparentColour(image);
    SDL_UpdateTexture(t, nullptr, prepared.rgba.data(), image.width * 4);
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
    Entry e{image, Upload(*image), true};
    ++uploads_;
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
