#pragma once
// Aids for the game's makers: the developer template's objects, shown only in developer mode
// (piece numbers over the pieces, a frame-time readout); a Space-key aid that puts objects onto
// their targets; and an editor aid that keeps one set of objects on another.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace engine {
class Object;
}

namespace yapboz {

using ObjectList = std::vector<engine::Ref<engine::Object>>;

class DeveloperComponents : public engine::Component {
public:
    static inline const char* kTemplate = "Prefabs/DeveloperComponents";
    ObjectList objects;

    void Awake() override;
};

class TestKod : public engine::Component {
public:
    ObjectList target;
    ObjectList current;  // at least as many as target
    engine::Vec3 mousePosition{};
    struct RaycastHit2D {
        engine::Vec2 point{};
        engine::Ref<engine::Object> collider;
    } raycastHit2D;

    void Update() override;
};

class HayvanYapimUntyEditor : public engine::Component {
public:
    ObjectList backs;
    ObjectList fores;  // at least as many as backs

    void Update() override;
};

// Puts each piece's number over it and gives the Space-key aid the pieces and their places.
class ParcaNumaralari : public engine::Component {
public:
    void Start() override;
};

// The last frames' time in milliseconds, refreshed a few times a second.
class KareSuresi : public engine::Component {
public:
    engine::Ref<engine::Text> yazi;

    void Update() override;

private:
    float elapsed_ = 1;
};

// The developer template: registered under DeveloperComponents::kTemplate.
engine::Object* MakeDeveloperComponents();

}  // namespace yapboz
