#pragma once
// Fixes a puzzle piece at its place: once the piece comes closer to its place marker than the
// controller's snap distance (held, returning or just enabled), it is set exactly there, loses
// shadow, pointer box and drag behaviour, a star burst and a snap sound play, and the piece count
// falls by one. Starts disabled; scattering enables it. Removes itself after snapping.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Template.h"
#include "game/puzzle/MainCameraComponents.h"

namespace yapboz {

class Yapisma : public engine::Component {
public:
    engine::Ref<engine::Object> backTransform;
    engine::Vec2 backVector{};
    engine::RoutineHandle snapping;
    engine::Ref<MainCameraComponents> main_cam_comp;
    engine::Template SnappingSound;
    engine::Vec3 transformScale{};

    // Sorting order of a piece once it is in place: below every loose piece and its shadow.
    static constexpr int kPlacedLayer = 1;

    void Start() override;
    void Update() override;

private:
    engine::Routine Snapping();
    bool snappingStarted_ = false;  // the handle ends with the sequence; this remembers it ran
};

}  // namespace yapboz
