#pragma once
// A UI surface covering the screen. Its size in canvas units comes from a reference resolution
// (1920x1080) scaled to the window; by default the scale follows the window's height
// (matchWidthOrHeight = 1), so UI keeps its size relative to the world, which the camera also
// fits by height. Canvases draw over the world, lower sortingOrder first (ties: older first).
// Rendered through a camera, the canvas sits where that camera looks, so its elements' world
// positions are where they appear; without a camera one canvas unit's world position is in pixels.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Camera;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;        // ScreenSpaceCamera: this camera, or the main one when empty
    int sortingOrder = 0;
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 1;   // 0 fits the width, 1 the height, between blends the two

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas rectangle in canvas units, centred on the canvas's origin.
    Rect rect() const;
    // The camera it is drawn through, or null (overlay, or no camera to be had).
    Camera* camera() const;
    bool isRootCanvas() const;

    Vec2 WorldToScreen(Vec3 world) const;
    Vec3 ScreenToWorld(Vec2 screen) const;

    // Places the canvas in front of its camera and lays out every RectTransform below it.
    void Layout();

    void Awake() override { Layout(); }
    void Update() override { Layout(); }

    // Active, enabled root canvases in drawing order (bottom first).
    static std::vector<Canvas*> InDrawOrder();
};

}  // namespace engine
