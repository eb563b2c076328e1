#pragma once
// GPU copies of pictures. Pictures stay in straight alpha and are drawn with SDL's blend mode and
// linear filtering; before upload the colour of fully transparent pixels is bled in from their
// opaque neighbours, so filtering at a piece's edge never mixes in black (no dark fringe).
#include <cstddef>
#include <map>
#include <memory>

#include "engine/io/Image.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// A copy of the picture whose fully transparent pixels carry the colour of the nearest opaque
// ones (within `passes` pixels; farther ones take the picture's average colour). Alpha unchanged.
Image BleedTransparentColour(const Image& image, int passes = 2);

// One texture per picture, found by the picture's identity: sprites made from the same resource
// path share the picture (Resources caches it), so they share the texture too.
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of a picture, uploaded on first use (decoding the picture's pixels if they are
    // not there yet); null for an empty picture.
    SDL_Texture* Get(const std::shared_ptr<const Image>& image);
    // Uploads a picture nobody shares (rendered text); the caller frees it with SDL_DestroyTexture.
    // A picture marked bled is copied as it is.
    SDL_Texture* Upload(const Image& image) const;
    // Whether Get frees a picture's pixels once its texture holds them (pictures read from a
    // file, and those made only to be drawn). A window's drawing does (the texture goes with the
    // picture); off by default, for drawings that come and go while their pictures stay.
    void ReleasePixelsAfterUpload(bool on) { releaseAfterUpload_ = on; }
    // Frees the textures of pictures that no longer exist.
    void Sweep();

    std::size_t size() const { return entries_.size(); }
    std::size_t uploads() const { return uploads_; }
    SDL_Renderer* renderer() const { return renderer_; }

private:
    struct Entry {
        std::weak_ptr<const Image> image;
        SDL_Texture* texture = nullptr;
        bool linear = true;  // filtering set on the texture
    };
    SDL_Texture* Filtered(Entry& e);
    SDL_Renderer* renderer_;
    std::map<const Image*, Entry> entries_;
    std::size_t uploads_ = 0;
    bool releaseAfterUpload_ = false;
};

}  // namespace engine
