#pragma once
// The engine: owns every scene object, component and timed sequence, and runs the frame.
//
// Lifecycle contract (tests/engine/LifecycleTest.cpp checks every line):
//
// Frame order:
//  1. Platform events are read into the input state (at most one pointer press or release per
//     frame) and focus changes reach OnApplicationFocus; a background load that is ready switches
//     the scene here.
//  2. Start: every enabled component on an active object that has not started gets Start, in
//     creation order; a component created during this phase starts in it too. Start always comes
//     before a component's first FixedUpdate and first Update.
//  3. Fixed steps: while accumulated time >= fixedDeltaTime (0.02 s): FixedUpdate of every started,
//     enabled component on an active object, then the physics world steps.
//  4. Pointer: a press calls OnMouseDown of the topmost object under the pointer that has a pointer
//     box (UI elements are hit first); a release calls OnMouseUp of the object that got the press,
//     and OnMouseUpAsButton as well when the pointer is still over it (never for a press that was
//     let go without a click: Input::QueuePointerCancel, Engine::CancelPress).
//  5. Update of every started, enabled component on an active object, in creation order.
//  6. Timed sequences resume: waits for seconds (game time reached), for one frame (a later
//     frame), for another sequence (once it has ended; in the same phase when it ends there).
//  7. Drawing (skipped headless).
//  8. End of frame: pending destructions and component removals take effect (OnDestroy first,
//     children with their parent; repeated while destructions cause more); weak handles to them
//     now read empty.
//
// Creation: inside a build (a scene builder or a template copy) Awake waits until the build has
// set every field, then runs for each component of an active object in creation order; outside a
// build AddComponent on an active object calls Awake (and OnEnable) at once. An inactive object's
// components get Awake when the object is first active in the hierarchy. Start comes in the next
// start phase.
//
// Scene load: LoadSceneAsync returns an operation whose isDone turns true when the scene is
// switched, at the start of a frame at least one frame later. Switching destroys at once every
// object of the old scene not marked to survive, builds the new scene (Awake), marks the
// operation done, raises active-scene-changed (old, new) and then scene-loaded (new), each first to
// the components of active objects in creation order, then to the event's subscribers. Start
// follows in the next start phase, so scene-loaded handlers run before the new scene's first
// frame.
//
// Pause (something covers the whole game, as an advertisement does): game time stands still
// (deltaTime 0, no fixed steps), sounds hold, and only objects that run while paused get pointer
// hooks, Update and their sequences resumed; the rest carry on where they were when the pause
// ends. A scene load still switches and its components still Start (a sequence started there
// runs its first step, then waits for game time, which stands still).
//
// Timed sequences end when their component is destroyed or its object is deactivated; a sequence
// cannot be started on an inactive object (logged). Exceptions escaping a hook, a click action or
// a sequence are logged as "<Class>.<Hook>: <what>" and end only that call or sequence.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Scene.h"

namespace engine {

class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : 0.0f; }
    const std::string& sceneName() const { return scene_; }

private:
    friend class Engine;
    std::string scene_;
    bool done_ = false;
};

using SceneBuilder = std::function<void()>;
using TemplateBuilder = std::function<Object*()>;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine the static facades (Object::Find, SceneManager, ...) talk to.
    static Engine& Current();
    static bool HasCurrent();

    // Runs one whole frame that lasted `deltaSeconds`.
    void Frame(float deltaSeconds);
    // Headless convenience: n frames of 1/60 s (or of `delta`).
    void RunFrames(int n, float delta = 1.0f / 60.0f);
    void RunSeconds(double seconds, float delta = 1.0f / 60.0f);

    // Objects.
    Object* CreateObject(const std::string& name, Object* parent = nullptr);
    Object* Find(const std::string& name) const;
    Object* FindWithTag(const std::string& tag) const;
    std::vector<Object*> FindAllWithTag(const std::string& tag) const;
    std::vector<Object*> AllObjects() const;  // creation order, inactive ones included
    // Counts every change to what the scene holds and how it hangs together: objects created or
    // destroyed, activated, re-parented or re-tagged, components added, enabled or destroyed,
    // scenes and engines switched. Lookups that a frame repeats (the main camera, the canvases)
    // keep their answer while it stands still, instead of searching the scene on every draw.
    static std::uint64_t structureVersion();
    static void StructureChanged();
    void Destroy(Object* object);
    void Destroy(Component* component);
    void DontDestroyOnLoad(Object* object);

    // Builds: Awake is held back until the outermost build ends.
    void BeginBuild();
    void EndBuild();

    // Scenes.
    // False (logged) when the name has a builder already: the first one stays.
    bool RegisterScene(const std::string& name, SceneBuilder builder);
    bool CanBeLoaded(const std::string& name) const;
    // The first scene of the run: built at once, with the same notifications as a load.
    void LoadFirstScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Switches now to a load still waiting for its frame (start-up of --scene, outside any frame).
    void FinishPendingLoads();
    // A load asked for and not yet switched to: the next frame need not wait for its turn.
    bool loadPending() const { return !pendingLoads_.empty(); }
    const Scene& activeScene() const { return activeScene_; }
    // The last load the way a player meets it, in seconds on a steady clock: asked is the start of
    // the frame that asked for it (the frame that read the tap), ready is its scene built and
    // notified, presented the first frame on screen after that (0 until the platform shows one).
    struct LoadTiming {
        std::string scene;
        double asked = 0, ready = 0, presented = 0;
    };
    const LoadTiming& lastLoad() const { return lastLoad_; }
    // The platform put a frame on the screen.
    void FramePresented();
    static double SteadySeconds();
    Event<const Scene&, const Scene&>& activeSceneChanged() { return activeSceneChanged_; }
    Event<const Scene&>& sceneLoaded() { return sceneLoaded_; }

    // Object templates by resource path.
    void RegisterTemplate(const std::string& path, TemplateBuilder builder);
    bool HasTemplate(const std::string& path) const;
    Object* InstantiateTemplate(const std::string& path, Object* parent, const Vec3* position, const float* rotation);

    // Timed sequences.
    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopRoutinesOf(Component* owner);

    // Application focus as the platform reports it; delivered in the next frame's first phase.
    void QueueFocus(bool focused);
    // The same, delivered now, between frames: a page being hidden or closed may not get another
    // frame, and what it saves must be written before the call returns.
    void DeliverFocusNow(bool focused);

    void Pause(bool paused);
    bool paused() const { return paused_; }

    // Back ends plug in here.
    std::function<Object*(Vec2 screen)> uiPicker;   // topmost UI element under a screen point
    std::function<void(float dt)> physicsStep;      // one fixed physics step
    std::function<void()> draw;                     // phase 7
    std::function<void()> beforeFrame;              // platform event pump, before phase 1
    // False holds a requested load back (its operation not done) while the scene's resources are
    // still on their way (a page fetching them); unset, every scene is ready.
    std::function<bool(const std::string& scene)> sceneReady;

    // Used by Object and Component.
    void OnActivated(Object* object);
    void OnDeactivated(Object* object);
    void OnComponentAdded(Component* c);
    void OnEnabledChanged(Component* c, bool now);
    // Runs a hook, logging what escapes it.
    template <typename F>
    void Guard(Component* c, const char* hook, F&& f);

    // The object the pointer pressed, while it is held.
    Object* pressedObject() const { return pressed_.get(); }
    // Ends the held press without a click (a finger that became a swipe): the pressed object
    // gets OnMouseUp now, and the coming release reaches nothing.
    void CancelPress();
    // Forces the next press onto this object (automation taps an object by name).
    void PressOn(Object* object) { forcedPress_ = object; }

private:
    void ReadPlatform();
    void DeliverFocus(bool focused);
    void SwitchScene(const std::string& name, const std::shared_ptr<AsyncOperation>& op);
    void RunStarts();
    void RunFixedSteps();
    void RunPointer();
    void RunUpdates();
    void RunRoutines();
    void FlushDestroyed();
    void DestroyNow(Object* object);
    void Awaken(Component* c);
    void CancelRoutinesBelow(Object* object);
    Object* PickWorld(Vec2 screen) const;
    void LogError(Component* c, const char* hook, const char* what);
    // Whether a component's hooks run this frame (all of them unless paused).
    bool Runs(const Component* c) const;

    std::vector<std::shared_ptr<Object>> objects_;
    std::vector<std::shared_ptr<Component>> components_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<Component*> pendingAwake_;
    int buildDepth_ = 0;
    std::uint64_t nextId_ = 0;
    double fixedAccumulator_ = 0;

    std::map<std::string, SceneBuilder> sceneBuilders_;
    std::map<std::string, TemplateBuilder> templates_;
    struct PendingLoad {
        std::string name;
        std::shared_ptr<AsyncOperation> op;
        std::int64_t requestedFrame;
        double asked;
    };
    std::deque<PendingLoad> pendingLoads_;
    double frameStarted_ = 0;
    LoadTiming lastLoad_;
    Scene activeScene_;
    int nextSceneHandle_ = 0;
    Event<const Scene&, const Scene&> activeSceneChanged_;
    Event<const Scene&> sceneLoaded_;

    std::deque<bool> focusQueue_;
    bool paused_ = false;
    Ref<Object> pressed_;
    Ref<Object> forcedPress_;
    bool pressWasForced_ = false;
    Vec2 pressScreen_;
    Engine* previous_ = nullptr;
};

template <typename F>
void Engine::Guard(Component* c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        LogError(c, hook, e.what());
    } catch (...) {
        LogError(c, hook, "unknown error");
    }
}

}  // namespace engine
