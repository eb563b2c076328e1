#pragma once
// Draws one frame of the running engine into an SDL renderer (a window's or a software one on a
// surface): the main camera's background colour, world sprites and world labels by sorting order
// (ties in creation order), particle bursts, then the canvases by their sorting order.
// Pictures are uploaded once (TextureCache) and labels are rendered once per change.
#include <cstdint>
#include <map>
#include <memory>

#include "engine/render/Texture.h"
#include "engine/render/TextRenderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Camera;
class Canvas;
class Component;
class Text;

class SceneRenderer {
public:
    explicit SceneRenderer(SDL_Renderer* renderer);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws the frame into the renderer's target, which must be Screen::width() x height() pixels.
    void Draw();

    struct Stats {
        int sprites = 0;
        int particles = 0;
        int uiElements = 0;
        int textRenders = 0;  // labels rendered anew this frame
    };
    const Stats& stats() const { return stats_; }
    TextureCache& textures() { return textures_; }
    std::size_t cachedLabels() const { return labels_.size(); }

private:
    struct Corner {
        float x, y;  // screen pixels, origin bottom-left
        float u, v;
    };
    struct Label {
        std::weak_ptr<Component> owner;
        std::uint64_t signature = 0;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };

    void DrawWorld(const Camera& camera);
    void DrawParticles(const Camera& camera);
    void DrawCanvas(Canvas& canvas);
    void DrawQuad(SDL_Texture* texture, const Corner (&corners)[4], Color color);
    // The texture of a label drawn at pixelsPerUnit pixels per font unit.
    const Label* LabelTexture(const Text& text, float pixelsPerUnit, int wrapWidth);
    void SweepLabels();

    SDL_Renderer* renderer_;
    TextureCache textures_;
    SDL_Texture* white_ = nullptr;
    std::map<const Text*, Label> labels_;
    Stats stats_;
    int height_ = 0;
};

}  // namespace engine
