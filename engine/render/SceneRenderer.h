#pragma once
// Draws one frame of the running engine into an SDL renderer (a window's or a software one on a
// surface): the main camera's background colour, world sprites and world labels by sorting order
// (ties in creation order), particle bursts, then the canvases by their sorting order.
// Pictures are uploaded once (TextureCache), and not before they come into view (a strip of pages
// holds far more buttons than the screen shows); labels are rendered once per change. A frame that
// would look exactly like the one before is not drawn again, so an idle game costs next to nothing.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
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
    // False, with the target left alone, when nothing visible changed since the last frame drawn.
    bool Draw();
    // The next Draw draws whatever it finds: the target lost its picture (exposed, resized, read).
    void Invalidate() { invalid_ = true; }

    struct Stats {
        int sprites = 0;
        int particles = 0;
        int uiElements = 0;
        int textRenders = 0;  // labels rendered anew this frame
        bool drawn = false;   // false when the frame matched the one on screen
    };
    const Stats& stats() const { return stats_; }
    TextureCache& textures() { return textures_; }

    // The last frame's quads in drawing order, in SDL's coordinates (origin top left), and its
    // background: what plain SDL calls would draw for the same frame (measuring).
    struct QuadVertex {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
    };
    struct PlainQuad {
        SDL_Texture* texture;
        QuadVertex corners[4];
    };
    std::vector<PlainQuad> LastFrame() const;
    Color lastBackground() const { return background_; }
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
    // Whether a quad with these corners (screen pixels) lies wholly beside the screen: it shows
    // nothing, so its picture is neither decoded nor uploaded until it comes into view.
    bool OffScreen(const Vec2 (&corners)[4]) const;
    // Queues a quad; the queue is drawn only when the frame differs from the last one drawn.
    void DrawQuad(SDL_Texture* texture, const Corner (&corners)[4], Color color);
    void Submit(Color background);
    void DrawNow(SDL_Texture* texture, const Corner (&corners)[4], Color color);
    // The texture of a label drawn at pixelsPerUnit pixels per font unit.
    const Label* LabelTexture(const Text& text, float pixelsPerUnit, int wrapWidth);
    void SweepLabels();

    SDL_Renderer* renderer_;
    TextureCache textures_;
    SDL_Texture* white_ = nullptr;
    std::map<const Text*, Label> labels_;
    Stats stats_;
    int width_ = 0;
    int height_ = 0;
    struct Quad {
        SDL_Texture* texture;
        Corner corners[4];
        Color color;
    };
    std::vector<Quad> queue_;
    Color background_{0, 0, 0, 1};
    std::uint64_t frameSignature_ = 0;
    std::uint64_t drawnSignature_ = 0;
    bool invalid_ = true;
    unsigned qualityChanges_ = 0;
};

}  // namespace engine
