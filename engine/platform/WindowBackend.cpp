// The real window: SDL video, SDL_Renderer drawing, the sound device, pointer and keys.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StartTrace.h"
#include "engine/input/Input.h"
#include "engine/input/TouchPointer.h"
#include "engine/platform/Application.h"
#include "engine/platform/FrameBackend.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Host.h"
#include "engine/platform/PickedFiles.h"
#include "engine/platform/Screen.h"
#include "engine/render/SceneRenderer.h"

namespace engine {
namespace {

class WindowBackend : public FrameBackend {
public:
    ~WindowBackend() override {
        audio_.reset();  // uninstalls itself
        scene_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        // Video stays initialised: quitting it unloads the X11 libraries, whose own small leaks then
        // show up unnamed under the leak checker; the process ends soon after anyway.
    }

    bool Open(const WindowOptions& o) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Warning(std::string("no video: ") + SDL_GetError() + "; running headless");
            return false;
        }
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        Uint32 flags = SDL_WINDOW_RESIZABLE | (o.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        // In a page the canvas takes the size the page gives it, in device pixels: sharp on a phone.
        if (RunsInBrowser()) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
        window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(1, o.width),
                                   std::max(1, o.height), flags);
        if (!window_) {
            Log::Warning(std::string("cannot open a window: ") + SDL_GetError() + "; running headless");
            return false;
        }
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) {
            Log::Warning(std::string("cannot draw into the window: ") + SDL_GetError() + "; running headless");
            return false;
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_, &info);
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        Log::Info(std::string("window: ") + info.name + (vsync_ ? " renderer with vsync" : " renderer, paced by the clock"));
        ReadSize();
        scene_ = std::make_unique<SceneRenderer>(renderer_);
        // One drawing for the whole run: a picture's texture is all it needs of it once uploaded.
        scene_->textures().ReleasePixelsAfterUpload(true);
        // The sound device opens after the first frames are shown (opening it can take tens of
        // milliseconds, or fail slowly); sounds asked for before then start when it is there.
        last_ = SDL_GetPerformanceCounter();
        KeepAwake();
        return true;
    }

    float BeginFrame() override {
        // Until a frame is on the screen there is no rate to hold: the first one goes out at once.
        // Nor while a scene waits to be switched to: its first frame is late already.
        if (Engine::HasCurrent() && Engine::Current().loadPending()) pacer_.Restart();
        else if (!unattended_ && shown_) Pace();
        KeepAwake();
        Uint64 now = SDL_GetPerformanceCounter();
        float dt = first_ || unattended_ ? 1.0f / 60.0f
                                         : static_cast<float>(static_cast<double>(now - last_) / SDL_GetPerformanceFrequency());
        first_ = false;
        last_ = now;
        SDL_Event e;
        while (SDL_PollEvent(&e)) Handle(e);
        return dt;
    }

    // A frame that looks like the last one is neither drawn nor presented: the screen keeps it.
    void Draw() override {
        // A frame that asked for another scene is not shown: the next one, at once, shows that scene.
        if (unattended_ || (Engine::HasCurrent() && Engine::Current().loadPending())) return;
        if (scene_->Draw()) {
            SDL_RenderPresent(renderer_);
            shown_ = true;
            ++presented_;
            if (Engine::HasCurrent()) Engine::Current().FramePresented();
            if (static int traced = 0; traced < 3) {
                ++traced;
                TraceStart("frame presented");
            }
            FrameShown();
        }
        // The first two frames (the start screen, or a puzzle opened from the command line) show
        // without waiting on the sound device; it opens after them.
        if (!audioTried_ && ++framesDrawn_ >= 2) {
            audioTried_ = true;
            audio_ = CreateMixerAudioBackend();
            TraceStart("sound device opened");
            if (audio_) AudioSource::SetBackend(audio_.get());
        }
    }

    void Unattended(bool on) override {
        unattended_ = on;
        last_ = SDL_GetPerformanceCounter();
    }

    bool MeasureDrawing(int frames, DrawingCost& cost) override {
        if (unattended_ || frames <= 0) return false;
        scene_->Invalidate();
        scene_->Draw();  // the frame's quads, and every texture uploaded before the clock runs
        const std::vector<SceneRenderer::PlainQuad> quads = scene_->LastFrame();
        std::vector<SDL_Vertex> vertices;
        for (const auto& q : quads)
            for (const auto& c : q.corners) vertices.push_back(SDL_Vertex{{c.x, c.y}, {c.r, c.g, c.b, c.a}, {c.u, c.v}});
        const Color bg = scene_->lastBackground();
        auto channel = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        static const int indices[6] = {0, 1, 2, 0, 2, 3};
        constexpr int kBlock = 10;
        Uint64 renderer = 0, raw = 0;
        // Unpaced while measuring: a present that waits for the screen would time the screen.
        if (vsync_) SDL_RenderSetVSync(renderer_, 0);
        for (int done = 0; done < frames; done += kBlock) {
            const int n = std::min(kBlock, frames - done);
            Uint64 t0 = SDL_GetPerformanceCounter();
            for (int i = 0; i < n; ++i) {
                scene_->Invalidate();
                scene_->Draw();
                SDL_RenderPresent(renderer_);
            }
            Uint64 t1 = SDL_GetPerformanceCounter();
            for (int i = 0; i < n; ++i) {
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(renderer_, channel(bg.r), channel(bg.g), channel(bg.b), 255);
                SDL_RenderClear(renderer_);
                for (std::size_t k = 0; k < quads.size(); ++k)
                    SDL_RenderGeometry(renderer_, quads[k].texture, &vertices[k * 4], 4, indices, 6);
                SDL_RenderPresent(renderer_);
            }
            Uint64 t2 = SDL_GetPerformanceCounter();
            renderer += t1 - t0;
            raw += t2 - t1;
        }
        if (vsync_) SDL_RenderSetVSync(renderer_, 1);
        scene_->Invalidate();  // the screen shows the last raw frame; the next frame is drawn anew
        const double perFrame = 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency()) / frames;
        cost.rendererMs = static_cast<double>(renderer) * perFrame;
        cost.rawMs = static_cast<double>(raw) * perFrame;
        cost.quads = static_cast<int>(quads.size());
        return true;
    }

    bool Screenshot(const std::string& file) override {
        // What was presented is gone from the back buffer, so the frame is drawn again to be read,
        // and once more for the screen after that.
        scene_->Invalidate();
        scene_->Draw();
        scene_->Invalidate();
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!shot) return false;
        bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
        if (ok) {
            // Written opaque: the frame is what the player sees, whatever alpha the target kept.
            auto* px = static_cast<Uint8*>(shot->pixels);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) px[y * shot->pitch + x * 4 + 3] = 255;
            ok = IMG_SavePNG(shot, file.c_str()) == 0;
        }
        if (!ok) Log::Warning("screenshot into " + file + " failed: " + SDL_GetError());
        SDL_FreeSurface(shot);
        return ok;
    }

    bool headless() const override { return false; }
    long long framesPresented() const override { return presented_; }

private:
    // The clock paces every frame, drawn or not, so an idle menu never spins a core. Where vsync
    // holds a present until the display's refresh (not under Xvfb, nor every compositor), the
    // present waits as well and the deadlines simply find the frame late.
    void Pace() {
        // A page is called once per display frame already.
        if (RunsInBrowser()) return;
        int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
        double period = 1.0 / fps;
        if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) period = 0.1;
        const int ms = pacer_.SleepMs(Seconds(SDL_GetPerformanceCounter()), period);
        if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
    }

    static double Seconds(Uint64 counter) { return static_cast<double>(counter) / static_cast<double>(SDL_GetPerformanceFrequency()); }

    // The screen stays on while the game asks for it (a child watching the reward, not touching).
    void KeepAwake() {
        const bool awake = Screen::sleepTimeout() == Screen::kNeverSleep;
        if (awake == keptAwake_) return;
        keptAwake_ = awake;
        if (awake) SDL_DisableScreenSaver();
        else SDL_EnableScreenSaver();
    }

    void ReadSize() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        Screen::SetSize(w, h);
        scaleX_ = ww > 0 ? static_cast<float>(w) / ww : 1.0f;
        scaleY_ = wh > 0 ? static_cast<float>(h) / wh : 1.0f;
    }

    // Window coordinates (origin top-left) to screen pixels (origin bottom-left).
    Vec2 FromWindow(float x, float y) const { return {x * scaleX_, Screen::height() - y * scaleY_}; }

    void Focus(bool on) {
        Application::focused(on);
        if (Engine::HasCurrent()) Engine::Current().QueueFocus(on);
    }

    void Handle(const SDL_Event& e) {
        switch (e.type) {
        case SDL_QUIT: Application::Quit(); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) ReadSize();
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                e.window.event == SDL_WINDOWEVENT_RESTORED)
                scene_->Invalidate();
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Focus(true);
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Focus(false);
            break;
        case SDL_APP_WILLENTERBACKGROUND: Focus(false); break;
        case SDL_APP_DIDENTERFOREGROUND: Focus(true); break;
        case SDL_DROPFILE:
            if (e.drop.file) PickedFiles::Deliver(e.drop.file);
            SDL_free(e.drop.file);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) Input::QueuePointerMove(FromWindow(e.motion.x + 0.5f, e.motion.y + 0.5f));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events; SDL's mouse copies of them are dropped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (e.type == SDL_MOUSEBUTTONDOWN) Input::QueuePointerDown(FromWindow(e.button.x + 0.5f, e.button.y + 0.5f));
            else Input::QueuePointerUp(FromWindow(e.button.x + 0.5f, e.button.y + 0.5f));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: Finger(e.tfinger, e.type); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: Key(e.key, e.type == SDL_KEYDOWN); break;
        default: break;
        }
    }

    void Finger(const SDL_TouchFingerEvent& f, Uint32 type) {
        Vec2 p{f.x * Screen::width(), Screen::height() - f.y * Screen::height()};
        if (type == SDL_FINGERDOWN) touch_.Down(f.fingerId, p);
        else if (type == SDL_FINGERMOTION) touch_.Move(f.fingerId, p);
        else touch_.Up(f.fingerId, p);
    }

    static void Key(const SDL_KeyboardEvent& k, bool down) {
        if (k.repeat) return;
        KeyCode code;
        switch (k.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: code = KeyCode::Escape; break;  // the Android back key
        case SDLK_SPACE: code = KeyCode::Space; break;
        default: return;
        }
        if (down) Input::QueueKeyDown(code);
        else Input::QueueKeyUp(code);
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<AudioBackend> audio_;
    bool vsync_ = false;
    bool audioTried_ = false;
    int framesDrawn_ = 0;
    bool keptAwake_ = true;  // SDL starts with the screensaver off
    bool first_ = true;
    bool shown_ = false;  // a frame has been presented
    bool unattended_ = false;
    Uint64 last_ = 0;
    FramePacer pacer_;
    long long presented_ = 0;
    float scaleX_ = 1, scaleY_ = 1;
    TouchPointer touch_;
};

}  // namespace

std::unique_ptr<FrameBackend> CreateWindowBackend(const WindowOptions& options) {
    auto backend = std::make_unique<WindowBackend>();
    if (!backend->Open(options)) return nullptr;
    return backend;
}

}  // namespace engine
