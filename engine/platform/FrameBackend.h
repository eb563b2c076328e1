#pragma once
// What drives frames: headless (simulated 1/60 s frames, no window, no sound device) or a real
// window. The game cannot tell them apart.
#include <memory>
#include <string>

namespace engine {

struct WindowOptions {
    int width = 1280, height = 720;
    bool fullscreen = false;
    std::string title = "Yapboz";
};

class FrameBackend {
public:
    virtual ~FrameBackend() = default;
    // Waits for the next frame (vsync or pacing), reads platform events into the input queue and
    // returns the frame's length in seconds.
    virtual float BeginFrame() = 0;
    // Draws the frame (phase 7).
    virtual void Draw() {}
    virtual bool Screenshot(const std::string& /*pngFile*/) { return false; }
    virtual bool headless() const = 0;
    // Frames put on the screen so far (none headless): the rate a player sees while something moves.
    virtual long long framesPresented() const { return 0; }
    // While on, frames advance a fixed 1/60 s as fast as they come and draw nothing: a script
    // holding a browser page, which shows no frame until the script gives the page back.
    virtual void Unattended(bool /*on*/) {}

    // What drawing the frame on screen now costs: the game's renderer drawing it anew (walking the
    // scene, every frame drawn) against plain SDL calls drawing the same quads with the same
    // textures, interleaved in blocks so load on the machine hits both alike. Milliseconds per
    // frame, presented; false where nothing is drawn.
    struct DrawingCost {
        double rendererMs = 0;
        double rawMs = 0;
        int quads = 0;
    };
    virtual bool MeasureDrawing(int /*frames*/, DrawingCost& /*cost*/) { return false; }
};

class HeadlessBackend : public FrameBackend {
public:
    explicit HeadlessBackend(float frameSeconds = 1.0f / 60.0f) : frame_(frameSeconds) {}
    float BeginFrame() override { return frame_; }
    bool headless() const override { return true; }

private:
    float frame_;
};

// The real window with drawing and sound; null (with the reason logged) when none can be opened.
std::unique_ptr<FrameBackend> CreateWindowBackend(const WindowOptions& options);

}  // namespace engine
