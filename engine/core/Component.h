#pragma once
// Base of everything the game attaches to scene objects. The engine calls the hooks at the moments
// written down in Engine.h; a hook that throws is logged and the game goes on.
#include <memory>
#include <string>

#include "engine/core/Routine.h"

namespace engine {

class Object;
class Transform;
struct Scene;

class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    Object& gameObject() const { return *object_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void enabled(bool value);
    bool isActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;

    // Starts a timed sequence owned by this component; its first step runs before this returns.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // The class name, for log lines.
    std::string TypeName() const;

    // Hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnMouseDown() {}
    virtual void OnMouseUp() {}
    virtual void OnMouseUpAsButton() {}  // released over the object that got the press
    virtual void OnSceneLoaded(const Scene& /*scene*/) {}
    virtual void OnActiveSceneChanged(const Scene& /*previous*/, const Scene& /*next*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnDestroy() {}

private:
    friend class Object;
    friend class Engine;
    Object* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyPending_ = false;
    std::uint64_t order_ = 0;  // creation order across the whole run
};

}  // namespace engine
