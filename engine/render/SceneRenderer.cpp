/*
 * Builds each frame as a queue of textured quads and sends it to SDL only when the picture may
 * differ from the last one sent. Draw sweeps dead textures, lays out the canvases, then queues
 * world sprites and labels, particles and canvases, back to front. DrawQuad folds each queued quad
 * into frameSignature_; a new signature, a texture upload, a quality change or invalid_ makes
 * Submit replay the queue through DrawNow. Positions are pixels with y up until DrawNow and
 * LastFrame turn them to SDL's downward y.
 */
#include "engine/render/SceneRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UiPicking.h"

namespace engine {
namespace {
constexpr float kWorldTextUnits = 100.0f;  // a world label's fontSize per world unit

// Looks at the object itself and its ancestors. DrawWorld uses this to leave canvas text to
// DrawCanvas, so it isn't drawn twice.
bool OnCanvas(const Object& o) {
    for (const Object* p = &o; p; p = p->parent())
        if (p->GetComponent<Canvas>()) return true;
    return false;
}

// Clamping comes first because a value outside 0..1 wouldn't fit the byte. Adding 0.5 rounds to
// nearest: 0.5 becomes 127.5 + 0.5 = 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The result depends on order, so two quads that swap places in the queue count as a change.
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}
// Takes the exact bits of the float, so even the smallest change to a coordinate or colour reaches
// the hash.
std::uint64_t Bits(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// What a button above an element does to its look: shrink while held, grey out when disabled.
struct Feedback {
    float scale = 1;
    Vec2 center;
    Color tint{1, 1, 1, 1};
};

// Walks from the element up to the canvas object, so a button also affects what lies beneath it,
// such as its label. Buttons that are not enabled have no effect.
Feedback FeedbackFor(Object& o, const Object& canvasObject, const Canvas& canvas) {
    Feedback f;
    for (Object* p = &o; p; p = p->parent()) {
        if (auto* b = p->GetComponent<Button>(); b && b->enabled()) {
            if (!b->interactable) {
                // Disabled buttons nested in each other multiply their tints.
                f.tint = Multiply(f.tint, b->disabledTint);
            } else if (b->pressed() && f.scale == 1) {
                // Once a held button has changed the scale, those further up are passed over, so
                // shrinks don't add up.
                f.scale = b->pressedScale;
                if (auto* rt = p->GetComponent<RectTransform>()) {
                    auto c = rt->ScreenCorners();
                    // The middle of two opposite corners. Elements under the same button shrink
                    // about this one point and so keep their places relative to each other.
                    f.center = {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
                } else {
                    f.center = canvas.WorldToScreen(p->transform().position());
                }
            }
        }
        // Tested after the button check, so a button on the canvas object itself still counts.
        if (p == &canvasObject) break;
    }
    return f;
}
}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer) : renderer_(renderer), textures_(renderer) {
    // One opaque white pixel, coloured by the quad's tint, serves UI images that have no sprite.
    Image white = Image::blank(1, 1);
    std::memset(white.rgba.data(), 255, 4);
    white_ = textures_.Upload(white);
}

// Label textures and white_ came from Upload and are destroyed here; those handed out by
// textures_.Get are left to textures_.
SceneRenderer::~SceneRenderer() {
    for (auto& [k, l] : labels_)
        if (l.texture) SDL_DestroyTexture(l.texture);
    if (white_) SDL_DestroyTexture(white_);
}

// Returns true only when the frame was sent to SDL. The queue is rebuilt either way, so LastFrame
// describes the current frame even if nothing was submitted.
bool SceneRenderer::Draw() {
    stats_ = Stats{};
    width_ = Screen::width();
    height_ = Screen::height();
    queue_.clear();
    // What died since the last frame (a whole scene, after a load) goes before this frame's
    // pictures are uploaded: the old scene's textures and the new one's never add up.
    textures_.Sweep();
    SweepLabels();
    // Read before the drawing passes, so that uploads made by them show up in the comparison
    // further down.
    const std::size_t uploadsBefore = textures_.uploads();
    LayoutCanvases();
    Camera* camera = Camera::main();
    Color bg = camera ? camera->backgroundColor : Color{0, 0, 0, 1};
    // The screen size and background belong to no quad, so they are hashed here; otherwise a new
    // background alone would not cause a redraw.
    frameSignature_ = Mix(Mix(0, static_cast<std::uint64_t>(Screen::width())), static_cast<std::uint64_t>(height_));
    for (float f : {bg.r, bg.g, bg.b}) frameSignature_ = Mix(frameSignature_, Bits(f));
    // Without a camera, canvases are still drawn, over black.
    if (camera) {
        DrawWorld(*camera);
        DrawParticles(*camera);
    }
    for (Canvas* c : Canvas::InDrawOrder()) DrawCanvas(*c);
    // A texture made this frame may sit where a freed one was, so the same pointers can still
    // mean new pixels.
    const bool fresh = textures_.uploads() != uploadsBefore || stats_.textRenders > 0;
    // Another quality level may filter the same pictures differently.
    const bool requalified = QualitySettings::changes() != qualityChanges_;
    qualityChanges_ = QualitySettings::changes();
    if (invalid_ || fresh || requalified || frameSignature_ != drawnSignature_) {
        Submit(bg);
        drawnSignature_ = frameSignature_;
        invalid_ = false;
        stats_.drawn = true;
    }
    background_ = bg;
    return stats_.drawn;
}

// Gives the corners in y-down pixels: on a screen 600 high, y 100 becomes 500. The texture
// pointers are not owned by the result.
std::vector<SceneRenderer::PlainQuad> SceneRenderer::LastFrame() const {
    std::vector<PlainQuad> out;
    out.reserve(queue_.size());
    for (const Quad& q : queue_) {
        PlainQuad p{q.texture, {}};
        for (int i = 0; i < 4; ++i)
            p.corners[i] = {q.corners[i].x, static_cast<float>(height_) - q.corners[i].y, q.corners[i].u, q.corners[i].v,
                            Channel(q.color.r), Channel(q.color.g), Channel(q.color.b), Channel(q.color.a)};
        out.push_back(p);
    }
    return out;
}

void SceneRenderer::Submit(Color bg) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // The background is opaque whatever its alpha, which is also why Draw leaves that alpha out of
    // the signature.
    SDL_SetRenderDrawColor(renderer_, Channel(bg.r), Channel(bg.g), Channel(bg.b), 255);
    SDL_RenderClear(renderer_);
    for (const Quad& q : queue_) DrawNow(q.texture, q.corners, q.color);
}

// Tests the box around the corners, so a turned quad may pass although none of it shows. A quad
// that only touches the screen's edge counts as outside.
bool SceneRenderer::OffScreen(const Vec2 (&p)[4]) const {
    const Rect r = Rect::Around(p, 4);
    return r.xMax() <= 0 || r.yMax() <= 0 || r.x >= static_cast<float>(width_) || r.y >= static_cast<float>(height_);
}

// Only queues; nothing reaches SDL here. Quads without a texture or with zero alpha leave the
// signature alone, so changes to something invisible don't cause a redraw.
void SceneRenderer::DrawQuad(SDL_Texture* texture, const Corner (&c)[4], Color color) {
    if (!texture || color.a <= 0) return;
    Quad q{texture, {c[0], c[1], c[2], c[3]}, color};
    frameSignature_ = Mix(frameSignature_, static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(texture)));
    for (const Corner& k : c)
        for (float f : {k.x, k.y, k.u, k.v}) frameSignature_ = Mix(frameSignature_, Bits(f));
    for (float f : {color.r, color.g, color.b, color.a}) frameSignature_ = Mix(frameSignature_, Bits(f));
    queue_.push_back(q);
}

void SceneRenderer::DrawNow(SDL_Texture* texture, const Corner (&c)[4], Color color) {
    SDL_Color col{Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
    // Unturned quads go as plain copies, which software drawing does many times faster.
    const float eps = 0.01f;
    // Corners run bottom left, top left, top right, bottom right for an unmirrored quad. Unturned
    // therefore means equal x within 0-1 and 2-3, and equal y within 0-3 and 1-2; the texture
    // coordinates must line up the same way.
    if (std::fabs(c[0].x - c[1].x) < eps && std::fabs(c[2].x - c[3].x) < eps && std::fabs(c[0].y - c[3].y) < eps &&
        std::fabs(c[1].y - c[2].y) < eps && c[0].u == c[1].u && c[2].u == c[3].u && c[0].v == c[3].v && c[1].v == c[2].v) {
        int tw = 0, th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        float u0 = std::min(c[0].u, c[2].u), u1 = std::max(c[0].u, c[2].u);
        float v0 = std::min(c[0].v, c[1].v), v1 = std::max(c[0].v, c[1].v);
        // Whole texels; at least one, so a cut of the one-pixel white texture still shows.
        SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)), 0, 0};
        // A piece that starts at u 1 would round to tw, one past the last texel.
        src.x = std::min(src.x, tw - 1);
        src.y = std::min(src.y, th - 1);
        // Both ends are rounded before subtracting, so neighbouring pieces of a bordered image
        // meet at the same texel. With tw 32, u 0.25 to 0.5 gives x 8 and w 8.
        src.w = std::max(1, static_cast<int>(std::lround(u1 * tw)) - src.x);
        src.h = std::max(1, static_cast<int>(std::lround(v1 * th)) - src.y);
        float x0 = std::min(c[0].x, c[2].x), x1 = std::max(c[0].x, c[2].x);
        float y0 = std::min(c[0].y, c[1].y), y1 = std::max(c[0].y, c[1].y);
        // SDL places a rectangle by its top edge, measured from the top of the screen: height 600
        // and y1 500 give 100.
        SDL_FRect dst{x0, static_cast<float>(height_) - y1, x1 - x0, y1 - y0};
        // The picture's left edge (u0) sits on the right when x runs backwards; its top (v0) at
        // the bottom when y does.
        bool mirrorX = (c[2].x < c[0].x) != (c[2].u < c[0].u);
        // v falls as y rises in an upright picture, so the v test runs opposite to the u test.
        // When position and texture are both reversed, they cancel out.
        bool mirrorY = (c[1].y < c[0].y) != (c[1].v > c[0].v);
        int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
        SDL_SetTextureColorMod(texture, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(texture, col.a);
        SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        // Modulation stays on the texture, and one texture can serve many quads, so it goes back
        // to neutral after the copy.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        return;
    }
    // Turned quads carry their colour in each vertex, so the texture's modulation isn't touched.
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = SDL_Vertex{SDL_FPoint{c[i].x, static_cast<float>(height_) - c[i].y}, col, SDL_FPoint{c[i].u, c[i].v}};
    // Two triangles that share the diagonal from corner 0 to corner 2.
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, v, 4, indices, 6);
}

// Sprites and world labels go into one list, so sortingOrder can place a label between two
// sprites.
void SceneRenderer::DrawWorld(const Camera& camera) {
    struct Item {
        int order;
        SpriteRenderer* sprite;
        Text* text;
    };
    std::vector<Item> items;
    for (Object* o : Engine::Current().AllObjects()) {
        if (!o->activeInHierarchy()) continue;
        for (Component* c : o->components()) {
            if (!c->enabled()) continue;
            if (auto* sr = dynamic_cast<SpriteRenderer*>(c)) {
                if (sr->sprite && sr->sprite->image) items.push_back({sr->sortingOrder, sr, nullptr});
            } else if (auto* t = dynamic_cast<Text*>(c)) {
                if (!t->text().empty() && !OnCanvas(*o)) items.push_back({t->sortingOrder, nullptr, t});
            }
        }
    }
    // Stable, so items of equal order stay in the order they were found; otherwise overlapping
    // sprites might change places when the list changes.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.order < b.order; });

    // Takes a point in the object's own units through its transform and then the camera, so
    // position, rotation and scale all reach the corners.
    auto toScreen = [&](const Transform& t, float x, float y) {
        return camera.WorldToScreenPoint(t.TransformPoint(Vec3(x, y, 0))).xy();
    };
    for (const Item& item : items) {
        if (item.sprite) {
            const SpriteRenderer& sr = *item.sprite;
            const Sprite& s = *sr.sprite;
            Vec2 size = s.size();
            // The pivot is a fraction of the size: width 2 with pivot 0.25 runs from -0.5 to 1.5.
            // flipX turns that into 0.5 to -1.5, and DrawNow sees x running backwards and mirrors
            // the picture.
            float x0 = -s.pivot.x * size.x, x1 = x0 + size.x;
            float y0 = -s.pivot.y * size.y, y1 = y0 + size.y;
            if (sr.flipX) {  // mirrored about the pivot
                x0 = -x0;
                x1 = -x1;
            }
            const Transform& t = sr.transform();
            Vec2 p[4] = {toScreen(t, x0, y0), toScreen(t, x0, y1), toScreen(t, x1, y1), toScreen(t, x1, y0)};
            // Comes before textures_.Get, so a sprite outside the view doesn't ask for its
            // texture.
            if (OffScreen(p)) continue;
            Corner c[4] = {{p[0].x, p[0].y, 0, 1}, {p[1].x, p[1].y, 0, 0}, {p[2].x, p[2].y, 1, 0}, {p[3].x, p[3].y, 1, 1}};
            DrawQuad(textures_.Get(s.image), c, sr.color);
            ++stats_.sprites;
        } else {
            const Text& text = *item.text;
            // Renders the label at its screen size: at 60 pixels per unit, one point of fontSize
            // is 0.6 pixels, so fontSize 100 is one world unit. A change of zoom changes this
            // value and renders the label anew.
            float pxPerUnit = camera.pixelsPerUnit() / kWorldTextUnits;
            const Label* label = LabelTexture(text, pxPerUnit, 0);
            if (!label || !label->texture) continue;
            // Pixels back to world units, so the object's transform moves and scales the label
            // like a sprite. A label 120 pixels wide at 60 pixels per unit is 2 units wide,
            // centred on the object.
            float w = label->width / camera.pixelsPerUnit(), h = label->height / camera.pixelsPerUnit();
            const Transform& t = text.transform();
            Vec2 p[4] = {toScreen(t, -w / 2, -h / 2), toScreen(t, -w / 2, h / 2), toScreen(t, w / 2, h / 2), toScreen(t, w / 2, -h / 2)};
            Corner c[4] = {{p[0].x, p[0].y, 0, 1}, {p[1].x, p[1].y, 0, 0}, {p[2].x, p[2].y, 1, 0}, {p[3].x, p[3].y, 1, 1}};
            // White, because the text's own colours are already in the texture.
            DrawQuad(label->texture, c, {1, 1, 1, 1});
        }
    }
}

// Runs after DrawWorld, so bursts lie above sprites and world labels whatever their sortingOrder,
// which only ranks bursts among themselves.
void SceneRenderer::DrawParticles(const Camera& camera) {
    std::vector<ParticleBurst*> bursts;
    for (Object* o : Engine::Current().AllObjects()) {
        if (!o->activeInHierarchy()) continue;
        for (ParticleBurst* b : o->GetComponents<ParticleBurst>())
            if (b->enabled() && b->isPlaying()) bursts.push_back(b);
    }
    std::stable_sort(bursts.begin(), bursts.end(), [](auto* a, auto* b) { return a->sortingOrder < b->sortingOrder; });
    float ppu = camera.pixelsPerUnit();
    for (ParticleBurst* b : bursts) {
        std::shared_ptr<Sprite> sprite = b->sprite && b->sprite->image ? b->sprite : ParticleBurst::Dot();
        SDL_Texture* tex = textures_.Get(sprite->image);
        // SizeOf gives the width and the height follows the picture: 64 by 32 gives aspect 0.5.
        // The max keeps a zero width from dividing by zero.
        float aspect = sprite->image->height / static_cast<float>(std::max(1, sprite->image->width));
        for (const auto& p : b->particles()) {
            // Particle positions are already in world units, so the object's transform is not
            // applied and flying particles don't follow an object that moves.
            Vec2 center = camera.WorldToScreenPoint(Vec3(p.position)).xy();
            float hw = b->SizeOf(p) * ppu * 0.5f, hh = hw * aspect;
            float r = p.rotation * 3.14159265f / 180.0f, cs = std::cos(r), sn = std::sin(r);
            // Turns a corner about the particle's centre; with y up, a positive rotation goes
            // counter-clockwise.
            auto at = [&](float x, float y) { return Vec2(center.x + x * cs - y * sn, center.y + x * sn + y * cs); };
            Vec2 q[4] = {at(-hw, -hh), at(-hw, hh), at(hw, hh), at(hw, -hh)};
            Corner c[4] = {{q[0].x, q[0].y, 0, 1}, {q[1].x, q[1].y, 0, 0}, {q[2].x, q[2].y, 1, 0}, {q[3].x, q[3].y, 1, 1}};
            DrawQuad(tex, c, b->ColorOf(p));
            ++stats_.particles;
        }
    }
}

// For each element, project takes a local point to screen pixels with the button's shrink applied,
// and quad adds the fill cut and the button's tint. Components are drawn in their order on the
// object, so a later one lies on top.
void SceneRenderer::DrawCanvas(Canvas& canvas) {
    const float ppu = canvas.scaleFactor();  // pixels per canvas unit
    const Object& root = canvas.gameObject();
    for (Object* o : UiObjectsInDrawOrder(canvas)) {
        auto* rt = o->GetComponent<RectTransform>();
        if (!rt) continue;
        Feedback fb = FeedbackFor(*o, root, canvas);
        auto project = [&](float x, float y) {
            Vec2 s = canvas.WorldToScreen(o->transform().TransformPoint(Vec3(x, y, 0)));
            // Moves the point towards the button's centre: centre 100, point 140 and scale 0.9
            // give 136.
            if (fb.scale != 1) s = fb.center + (s - fb.center) * fb.scale;
            return s;
        };
        // One piece of an image: the part of `r` left of `cut`, with the matching part of the texture.
        auto quad = [&](SDL_Texture* tex, Rect r, float u0, float v0, float u1, float v1, float cut, Color color) {
            // Drops pieces wholly beyond the fill and those without area, such as the edge strip
            // of a zero border.
            if (r.x >= cut || r.width <= 0 || r.height <= 0) return;
            if (r.xMax() > cut) {
                // Needs the full width, so it comes before r.width is cut. A 100-wide piece cut
                // after 60 ends at u 0.6 instead of 1, so the picture is cropped rather than
                // squeezed.
                u1 = u0 + (u1 - u0) * (cut - r.x) / r.width;
                r.width = cut - r.x;
            }
            Vec2 p[4] = {project(r.x, r.y), project(r.x, r.yMax()), project(r.xMax(), r.yMax()), project(r.xMax(), r.y)};
            Corner c[4] = {{p[0].x, p[0].y, u0, v1}, {p[1].x, p[1].y, u0, v0}, {p[2].x, p[2].y, u1, v0}, {p[3].x, p[3].y, u1, v1}};
            DrawQuad(tex, c, Multiply(color, fb.tint));
        };
        Rect r = rt->rect();
        for (Component* comp : o->components()) {
            if (!comp->enabled()) continue;
            if (auto* img = dynamic_cast<UIImage*>(comp)) {
                float fill = Clamp01(img->fillAmount);
                if (fill <= 0) continue;
                Rect box = r;
                SDL_Texture* tex = white_;
                // A sprite without an image is treated like no sprite: the box is filled with the
                // plain colour.
                const Sprite* sprite = img->sprite && img->sprite->image ? img->sprite.get() : nullptr;
                if (sprite) {
                    // Tests the whole rect, which contains the aspect-fitted box, before the
                    // texture is asked for.
                    const Vec2 p[4] = {project(r.x, r.y), project(r.x, r.yMax()), project(r.xMax(), r.yMax()), project(r.xMax(), r.y)};
                    if (OffScreen(p)) continue;
                    tex = textures_.Get(sprite->image);
                    if (img->preserveAspect && img->type == ImageType::Simple && box.width > 0 && box.height > 0) {
                        // Fits the picture inside the rect and centres it: a square picture in a
                        // 200 by 100 box becomes 100 wide and moves right by 50.
                        float aspect = sprite->image->width / static_cast<float>(sprite->image->height);
                        if (box.width / box.height > aspect) {
                            float w = box.height * aspect;
                            box.x += (box.width - w) * 0.5f;
                            box.width = w;
                        } else {
                            float h = box.width / aspect;
                            box.y += (box.height - h) * 0.5f;
                            box.height = h;
                        }
                    }
                }
                // Measured on the fitted box, so a fill of 0.5 shows half the picture even where
                // the box is narrower than the rect.
                float cut = box.x + box.width * fill;
                ++stats_.uiElements;
                if (!sprite || img->type == ImageType::Simple || sprite->border.empty()) {
                    quad(tex, box, 0, 0, 1, 1, cut, img->color);
                    continue;
                }
                // Nine pieces: corners keep their size, edges stretch one way, the middle both.
                const SpriteBorder& b = sprite->border;
                // Turns border texels into canvas units: at 100 pixelsPerUnit a texel is one unit,
                // at 50 it is two, so a border of 10 becomes 20.
                float units = 100.0f / sprite->pixelsPerUnit;
                float l = b.left * units, rr = b.right * units, bo = b.bottom * units, t = b.top * units;
                // Opposite borders too big for the box shrink by the same factor: 30 and 30 in a
                // width of 40 become 20 each, with no room left for the middle. Without this the
                // pieces would overlap.
                if (l + rr > box.width && l + rr > 0) { float k = box.width / (l + rr); l *= k; rr *= k; }
                if (bo + t > box.height && bo + t > 0) { float k = box.height / (bo + t); bo *= k; t *= k; }
                float pw = static_cast<float>(sprite->image->width), ph = static_cast<float>(sprite->image->height);
                // Four lines each way bound the nine pieces. us and vs give the texture place of
                // the same line, index for index, so a left border of 8 in a 32-wide picture ends
                // at u 0.25.
                const float xs[4] = {box.x, box.x + l, box.xMax() - rr, box.xMax()};
                const float us[4] = {0, b.left / pw, 1 - b.right / pw, 1};
                const float ys[4] = {box.y, box.y + bo, box.yMax() - t, box.yMax()};
                const float vs[4] = {1, 1 - b.bottom / ph, b.top / ph, 0};  // v runs down the picture
                // ys runs upwards while quad takes the top v first, so vs[j + 1] is passed before
                // vs[j].
                for (int i = 0; i < 3; ++i)
                    for (int j = 0; j < 3; ++j)
                        quad(tex, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, us[i], vs[j + 1], us[i + 1], vs[j], cut,
                             img->color);
            } else if (auto* text = dynamic_cast<Text*>(comp)) {
                if (text->text().empty()) continue;
                // The wrap width is in pixels, as the label is rendered in pixels; rounding down
                // keeps it from exceeding the rect.
                int wrap = r.width > 0 ? static_cast<int>(std::floor(r.width * ppu)) : 0;
                const Label* label = LabelTexture(*text, ppu, wrap);
                if (!label || !label->texture) continue;
                // Back to canvas units, in which the alignment below and project work.
                float w = label->width / ppu, h = label->height / ppu;
                // Starts at the rect's lower left, which stays for alignments not handled below. A
                // centred label wider than its rect sticks out equally on both sides: width 100
                // and label 120 give an offset of -10.
                Rect box{r.x, r.y, w, h};
                if (text->alignment == TextAlign::Center) box.x = r.x + (r.width - w) * 0.5f;
                else if (text->alignment == TextAlign::Right) box.x = r.xMax() - w;
                if (text->verticalAlignment == VerticalAlign::Middle) box.y = r.y + (r.height - h) * 0.5f;
                else if (text->verticalAlignment == VerticalAlign::Top) box.y = r.yMax() - h;
                Vec2 p[4] = {project(box.x, box.y), project(box.x, box.yMax()), project(box.xMax(), box.yMax()),
                             project(box.xMax(), box.y)};
                // Unturned and at its own size, a label lands on whole pixels and stays sharp.
                if (std::fabs(p[0].x - p[1].x) < 0.01f && std::fabs(p[0].y - p[3].y) < 0.01f &&
                    std::fabs(p[3].x - p[0].x - label->width) < 0.5f && std::fabs(p[1].y - p[0].y - label->height) < 0.5f) {
                    // The first corner's shift is used for all four, so the label moves without
                    // changing size: 10.3 moves by -0.3 to 10.
                    Vec2 shift{std::round(p[0].x) - p[0].x, std::round(p[0].y) - p[0].y};
                    for (Vec2& q : p) q = q + shift;
                }
                Corner c[4] = {{p[0].x, p[0].y, 0, 1}, {p[1].x, p[1].y, 0, 0}, {p[2].x, p[2].y, 1, 0}, {p[3].x, p[3].y, 1, 1}};
                // Only the button's tint is applied here, since the text's own colours are in the
                // texture.
                DrawQuad(label->texture, c, fb.tint);
                ++stats_.uiElements;
            }
        }
    }
}

// Keeps one rendered texture per Text and renders again only when the signature changes. Callers
// use the returned pointer at once, because a later sweep may erase the entry.
const SceneRenderer::Label* SceneRenderer::LabelTexture(const Text& text, float pixelsPerUnit, int wrapWidth) {
    std::uint64_t sig = Mix(0, text.revision());
    sig = Mix(sig, Bits(text.fontSize));
    sig = Mix(sig, Bits(pixelsPerUnit));
    // The wrap width counts only with word wrap on, so resizing the rect of an unwrapped text
    // doesn't render it again.
    sig = Mix(sig, static_cast<std::uint64_t>(text.wordWrap ? wrapWidth : 0));
    for (float f : {text.color.r, text.color.g, text.color.b, text.color.a, text.outlineWidth, text.outlineColor.r,
                    text.outlineColor.g, text.outlineColor.b, text.outlineColor.a})
        sig = Mix(sig, Bits(f));
    sig = Mix(sig, static_cast<std::uint64_t>(text.alignment));

    // A Text seen for the first time gets an empty entry here; its empty owner fails the test
    // below, so it goes on to be rendered.
    Label& label = labels_[&text];
    std::shared_ptr<Component> alive = label.owner.lock();
    if (alive.get() == &text && label.signature == sig) return &label;
    // New, changed, or a new label at the address of one that died.
    if (label.texture) SDL_DestroyTexture(label.texture);
    label = Label{};
    // A weak reference, so the renderer doesn't keep the Text alive and SweepLabels can tell when
    // it has died. shared_from_this requires the Text to be held by a shared_ptr.
    label.owner = const_cast<Text&>(text).shared_from_this();
    label.signature = sig;
    Image img = RenderLabel(text, pixelsPerUnit, wrapWidth);
    label.texture = textures_.Upload(img);
    label.width = img.width;
    label.height = img.height;
    // Draw reads this count and submits the frame even if the signature is unchanged.
    ++stats_.textRenders;
    return &label;
}

// Frees the labels of dead Text components. erase returns the next entry, so the loop steps
// forward itself only when nothing was removed.
void SceneRenderer::SweepLabels() {
    for (auto it = labels_.begin(); it != labels_.end();) {
        if (it->second.owner.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = labels_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
