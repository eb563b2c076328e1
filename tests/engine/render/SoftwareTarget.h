#pragma once
// An off-screen picture that the scene renderer draws into through SDL's software renderer, so
// drawing is tested without a window. It also sets the screen size to its own.
#include <SDL.h>

#include <memory>

#include "engine/io/Image.h"
#include "engine/platform/Screen.h"
#include "engine/render/SceneRenderer.h"

namespace enginetest {

struct Pixel {
    int r, g, b, a;
};

class SoftwareTarget {
public:
    SoftwareTarget(int w, int h) : w_(w), h_(h) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        engine::Screen::SetSize(w, h);
        scene_ = std::make_unique<engine::SceneRenderer>(renderer_);
    }
    ~SoftwareTarget() {
        scene_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        engine::Screen::SetSize(1280, 720);
    }
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;

    // True when the frame was drawn, false when it matched the last one.
    bool Draw() {
        if (!scene_->Draw()) return false;
        SDL_RenderPresent(renderer_);
        return true;
    }
    // Paints the target over, as another window would; only an invalidated frame repaints it.
    void Smudge() { SDL_FillRect(surface_, nullptr, SDL_MapRGBA(surface_->format, 1, 2, 3, 255)); }
    engine::SceneRenderer& scene() { return *scene_; }

    // Screen coordinates: origin at the bottom left, as the game counts them.
    Pixel At(int x, int y) const {
        const auto* p = static_cast<const Uint8*>(surface_->pixels) + (h_ - 1 - y) * surface_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // How many pixels are close to a colour.
    int Count(Pixel c, int tolerance = 12) const {
        int n = 0;
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                Pixel p = At(x, y);
                if (std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance && std::abs(p.b - c.b) <= tolerance) ++n;
            }
        return n;
    }
    int width() const { return w_; }
    int height() const { return h_; }

private:
    int w_, h_;
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    std::unique_ptr<engine::SceneRenderer> scene_;
};

// A picture of one colour, with an optional soft rim of `rim` pixels fading to transparent black.
inline std::shared_ptr<engine::Image> Solid(int w, int h, Pixel c, int rim = 0) {
    auto img = std::make_shared<engine::Image>(engine::Image::blank(w, h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int edge = std::min(std::min(x, y), std::min(w - 1 - x, h - 1 - y));
            std::uint8_t* p = img->at(x, y);
            int a = rim > 0 && edge < rim ? c.a * edge / rim : c.a;
            if (a == 0) continue;  // fully transparent pixels stay black, as image editors save them
            p[0] = static_cast<std::uint8_t>(c.r);
            p[1] = static_cast<std::uint8_t>(c.g);
            p[2] = static_cast<std::uint8_t>(c.b);
            p[3] = static_cast<std::uint8_t>(a);
        }
    return img;
}

}  // namespace enginetest
