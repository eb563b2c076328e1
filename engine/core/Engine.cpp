/*
 * Runs the game loop over three owning lists: objects, components and sequence states. Hooks may
 * add, stop or destroy things while a list is being walked, so loops work on copies or on a count
 * taken up front. Destroying only sets flags, and FlushDestroyed later calls the last hooks,
 * unlinks and releases. Builds hold Awake back by a depth counter, and a scene switch combines
 * both: it flushes the old scene, then builds the new one. Hooks are called through Guard, so an
 * exception from one does not stop the rest.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {
// The engine made last. Each engine remembers its predecessor in previous_ and puts it back when
// destroyed, so nested engines must go in the reverse order of their creation.
Engine* g_current = nullptr;
// Process-wide, so that a lookup cached under one engine never serves the next one.
std::uint64_t g_structureVersion = 1;

template <typename T>
bool Contains(const std::vector<T*>& v, const T* x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

// Depth first, a parent before its children. Callers walk the resulting list, so a hook that
// re-parents an object does not disturb their loop.
void CollectSubtree(Object* o, std::vector<Object*>& out) {
    out.push_back(o);
    for (Object* c : o->children()) CollectSubtree(c, out);
}
}  // namespace

// Becomes current before the resets and the physics set-up, so whatever those reach through
// Current() is already this engine.
Engine::Engine() : previous_(g_current) {
    g_current = this;
    StructureChanged();
    Time::Reset();
    Input::Reset();
    InstallPhysics(*this);
}

Engine::~Engine() {
    // PauseAll is static and so not bound to one engine: a pause left on would go on holding
    // sounds after this engine is gone.
    if (paused_) AudioSource::PauseAll(false);
    // Tear down while this engine is still current, so OnDestroy hooks can reach it.
    for (auto& r : routines_) r->cancelled = true;
    routines_.clear();
    for (auto& c : components_)
        if (c->awoken_ && !c->destroyPending_) Guard(c.get(), "OnDestroy", [&] { c->OnDestroy(); });
    components_.clear();
    // The objects hold plain pointers to components released just above and to each other.
    // Dropping these links first means the order in which objects_ lets go of them does not
    // matter.
    for (auto& o : objects_) {
        o->components_.clear();
        o->children_.clear();
        o->parent_ = nullptr;
    }
    objects_.clear();
    g_current = previous_;
    StructureChanged();
}

Engine& Engine::Current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}
bool Engine::HasCurrent() { return g_current != nullptr; }
std::uint64_t Engine::structureVersion() { return g_structureVersion; }
void Engine::StructureChanged() { ++g_structureVersion; }

// ---------------------------------------------------------------- frame

double Engine::SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Records only the first frame shown after a load: SwitchScene's caller in ReadPlatform sets
// presented back to 0, and once it is filled in, later frames leave it alone.
void Engine::FramePresented() {
    if (lastLoad_.ready > 0 && lastLoad_.presented == 0) lastLoad_.presented = SteadySeconds();
}

// The order is a contract. Time advances first because pending loads and sequence waits compare
// frame numbers, and destruction comes last so that objects destroyed during a phase still exist
// for the phases after it.
void Engine::Frame(float deltaSeconds) {
    if (beforeFrame) beforeFrame();
    frameStarted_ = SteadySeconds();
    Time::BeginFrame(deltaSeconds, paused_);
    ReadPlatform();
    RunStarts();
    RunFixedSteps();
    RunPointer();
    RunUpdates();
    RunRoutines();
    if (draw) draw();
    FlushDestroyed();
}

void Engine::RunFrames(int n, float delta) {
    for (int i = 0; i < n; ++i) Frame(delta);
}

void Engine::RunSeconds(double seconds, float delta) {
    // The small margin absorbs rounding: RunSeconds(1, 0.25) should take four frames, and a sum
    // that lands a hair under 1 would otherwise cost a fifth.
    double end = Time::unscaledTime() + seconds - 1e-9;
    while (Time::unscaledTime() < end) Frame(delta);
}

void Engine::ReadPlatform() {
    Input::BeginFrame();
    while (!focusQueue_.empty()) {
        bool focused = focusQueue_.front();
        focusQueue_.pop_front();
        DeliverFocus(focused);
    }
    // Only the front load is looked at, so loads switch in the order they were asked for, at most
    // one a frame, and one whose resources are not ready holds back those behind it. A load asked
    // for in frame 10 switches in frame 11 at the earliest.
    if (!pendingLoads_.empty() && pendingLoads_.front().requestedFrame < Time::frameCount() &&
        (!sceneReady || sceneReady(pendingLoads_.front().name))) {
        // Copied and removed before switching, because hooks run by the switch may queue another
        // load.
        PendingLoad load = pendingLoads_.front();
        pendingLoads_.pop_front();
        SwitchScene(load.name, load.op);
        lastLoad_ = {load.name, load.asked, SteadySeconds(), 0};
    }
}

void Engine::RunStarts() {
    // Loops so that components created by a Start also start in this phase.
    for (bool again = true; again;) {
        // Another round follows only if this one started something, so the loop ends once no
        // component is left to start.
        again = false;
        std::vector<Component*> ready;
        for (auto& c : components_)
            if (!c->started_ && c->awoken_ && c->enabled_ && !c->destroyPending_ && c->gameObject().activeInHierarchy())
                ready.push_back(c.get());
        for (Component* c : ready) {
            // Checked again because a Start earlier in this round may have disabled, deactivated
            // or destroyed this component.
            if (c->started_ || !c->isActiveAndEnabled() || c->destroyPending_) continue;
            // Set before the call, so a Start that throws is logged once and not tried again every
            // frame.
            c->started_ = true;
            again = true;
            Guard(c, "Start", [&] { c->Start(); });
        }
    }
}

// Time left over carries into the next frame. With frames of 1/60 s, the first gives no step and
// each of the next five gives one: six frames make 0.1 s, which is five steps of 0.02 s. The sixth
// is the case the tolerance is for, as the sum may fall just short of 0.02. While paused the delta
// is 0, so no step comes due and Runs need not be asked.
void Engine::RunFixedSteps() {
    fixedAccumulator_ += Time::deltaTime();
    // Tolerance keeps 1/60 s frames from drifting into an extra or a missing step.
    while (fixedAccumulator_ >= Time::kFixedDeltaTime - 1e-7) {
        fixedAccumulator_ -= Time::kFixedDeltaTime;
        // Components added by a hook lie beyond this count and have not started yet anyway.
        // Indexing keeps working when the vector grows and moves its storage, where an iterator
        // would not.
        std::size_t n = components_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = components_[i].get();
            if (c->started_ && c->isActiveAndEnabled() && !c->destroyPending_)
                Guard(c, "FixedUpdate", [&] { c->FixedUpdate(); });
        }
        if (physicsStep) physicsStep(Time::kFixedDeltaTime);
    }
}

// Scans every box collider and keeps the one with the highest sorting order; a box without a
// sprite counts as order 0. With orders 2, 5 and 5 under the point, the third wins. Null when
// there is no main camera or nothing is hit.
Object* Engine::PickWorld(Vec2 screen) const {
    Camera* cam = Camera::main();
    if (!cam) return nullptr;
    Vec2 world = cam->ScreenToWorldPoint(Vec3(screen.x, screen.y, 0)).xy();
    Object* best = nullptr;
    int bestOrder = 0;
    for (const auto& c : components_) {
        auto* box = dynamic_cast<BoxCollider2D*>(c.get());
        if (!box || !box->isActiveAndEnabled() || box->destroyPending_ || !box->OverlapPoint(world)) continue;
        auto* sr = box->GetComponent<SpriteRenderer>();
        int order = sr ? sr->sortingOrder : 0;
        if (!best || order >= bestOrder) {  // ties go to the later object, drawn last
            best = &box->gameObject();
            bestOrder = order;
        }
    }
    return best;
}

void Engine::RunPointer() {
    auto dispatch = [this](Object* o, const char* hook, void (Component::*fn)()) {
        // A copy, since a hook may add components to the object it is running on.
        std::vector<Component*> comps = o->components();
        for (Component* c : comps)
            if (c->isActiveAndEnabled() && !c->destroyPending_ && c->awoken_) Guard(c, hook, [&] { (c->*fn)(); });
    };
    Vec2 screen = Input::mousePosition().xy();
    if (Input::GetMouseButtonDown(0)) {
        // A forced target beats both the UI and the world, and is used up by this one press.
        Object* target = forcedPress_.get();
        forcedPress_.reset();
        pressWasForced_ = target != nullptr;
        pressScreen_ = screen;
        if (!target && uiPicker) target = uiPicker(screen);
        if (!target) target = PickWorld(screen);
        // A press on an object held by the pause is dropped; it does not fall through to something
        // beneath it.
        if (target && paused_ && !target->runsWhilePaused()) target = nullptr;
        pressed_ = target;
        if (target && target->activeInHierarchy()) dispatch(target, "OnMouseDown", &Component::OnMouseDown);
    }
    if (Input::GetMouseButtonUp(0)) {
        Object* target = pressed_.get();
        // Cleared before the hooks run, so a CancelPress called from OnMouseUp finds nothing and
        // cannot send a second one.
        pressed_.reset();
        if (target && target->activeInHierarchy()) {
            dispatch(target, "OnMouseUp", &Component::OnMouseUp);
            Object* over = uiPicker ? uiPicker(screen) : nullptr;
            if (!over) over = PickWorld(screen);
            // An automation tap that did not move stays on the object it was aimed at.
            if (pressWasForced_ && (screen - pressScreen_).sqrMagnitude() < 4.0f) over = target;
            // The very same object must be hit: letting go over a child or a parent of it is no
            // click.
            if (over == target && !Input::GetMouseButtonCancelled())
                dispatch(target, "OnMouseUpAsButton", &Component::OnMouseUpAsButton);
        }
    }
}

void Engine::CancelPress() {
    Object* target = pressed_.get();
    // Emptying this is what makes the later release do nothing: RunPointer finds no target and
    // sends neither OnMouseUp nor a click.
    pressed_.reset();
    if (!target || !target->activeInHierarchy()) return;
    std::vector<Component*> comps = target->components();
    for (Component* c : comps)
        if (c->isActiveAndEnabled() && !c->destroyPending_ && c->awoken_) Guard(c, "OnMouseUp", [&] { c->OnMouseUp(); });
}

void Engine::RunUpdates() {
    std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i].get();
        if (c->started_ && c->isActiveAndEnabled() && !c->destroyPending_ && Runs(c)) Guard(c, "Update", [&] { c->Update(); });
    }
}

namespace {
bool ReadyToResume(const RoutineState& s) {
    // Tested ahead of the frame rule below, so a waiter can go on in the frame it began waiting. A
    // sequence that no longer exists counts as ended, so nobody waits for it for ever.
    if (s.wait == RoutineState::Wait::Other) {
        auto o = s.other.lock();
        return !o || o->Finished();
    }
    // A sequence suspended in frame 7 resumes in frame 8 at the earliest, even after a wait of
    // zero seconds. Without this, the repeated passes of RunRoutines could resume it several times
    // in one frame.
    if (s.suspendedFrame >= Time::frameCount()) return false;  // never in the frame it began waiting
    switch (s.wait) {
    case RoutineState::Wait::Seconds: return Time::time() >= s.resumeAt - 1e-6;
    case RoutineState::Wait::Frame: return true;
    case RoutineState::Wait::Other: {
        auto o = s.other.lock();
        return !o || o->Finished();
    }
    case RoutineState::Wait::None: return true;
    }
    return true;
}
}  // namespace

void Engine::RunRoutines() {
    // Repeats while a sequence ended and another waits for it, so the waiter goes on in this phase.
    for (bool progressed = true; progressed;) {
        progressed = false;
        // The copy shares ownership, so a state outlives its removal from routines_ by a step that
        // stops sequences. Sequences started during this pass are not in it.
        std::vector<std::shared_ptr<RoutineState>> snapshot = routines_;
        for (auto& s : snapshot) {
            if (s->Finished()) continue;
            if (!Runs(s->owner) || !ReadyToResume(*s)) continue;
            // Cleared before resuming, so a wait that is over does not linger when the step sets
            // no new one.
            s->wait = RoutineState::Wait::None;
            // While this is set, stopping the sequence only marks it cancelled. Dropping the state
            // could destroy the coroutine in the middle of its own step.
            s->executing = true;
            s->handle.resume();
            s->executing = false;
            if (s->handle.done()) {
                s->done = true;
                // If A waits for B and stands before it in the list, A is passed over in this
                // round, B ends, and the next round resumes A.
                progressed = true;
                if (s->error) {
                    try { std::rethrow_exception(s->error); }
                    catch (const std::exception& e) { LogError(s->owner, "sequence", e.what()); }
                    catch (...) { LogError(s->owner, "sequence", "unknown error"); }
                }
            }
        }
        std::erase_if(routines_, [](const auto& s) { return s->Finished() && !s->executing; });
    }
}

RoutineHandle Engine::StartRoutine(Component* owner, Routine routine) {
    // Only the object's activity counts here; a disabled component on an active object may still
    // start a sequence. Callers get an empty handle on refusal.
    if (!owner || !owner->gameObject().activeInHierarchy()) {
        Log::Error((owner ? owner->TypeName() : std::string("?")) +
                   ": a sequence cannot start on an inactive object");
        return {};
    }
    auto state = routine.Release();
    state->owner = owner;
    state->suspendedFrame = Time::frameCount();
    // Listed before the first step runs, so that step can already stop it through StopRoutinesOf.
    routines_.push_back(state);
    state->executing = true;
    state->handle.resume();
    state->executing = false;
    if (state->handle.done()) {
        state->done = true;
        if (state->error) {
            try { std::rethrow_exception(state->error); }
            catch (const std::exception& e) { LogError(owner, "sequence", e.what()); }
            catch (...) { LogError(owner, "sequence", "unknown error"); }
        }
    }
    RoutineHandle handle{state};
    // The stop functions leave an executing sequence in the list, so one that ended or stopped
    // itself in its first step is removed here.
    if (state->cancelled || state->done) std::erase(routines_, state);
    return handle;
}

void Engine::StopRoutine(const RoutineHandle& handle) {
    auto s = handle.state();
    if (!s) return;
    s->cancelled = true;
    // Left in the list if it is the one running now; RunRoutines or StartRoutine removes it after
    // the step.
    if (!s->executing) std::erase(routines_, s);
}

void Engine::StopRoutinesOf(Component* owner) {
    for (auto& s : routines_)
        if (s->owner == owner) s->cancelled = true;
    std::erase_if(routines_, [](const auto& s) { return s->cancelled && !s->executing; });
}

void Engine::CancelRoutinesBelow(Object* object) {
    std::vector<Object*> subtree;
    CollectSubtree(object, subtree);
    for (auto& s : routines_)
        if (s->owner && Contains(subtree, &s->owner->gameObject())) s->cancelled = true;
    std::erase_if(routines_, [](const auto& s) { return s->cancelled && !s->executing; });
}

// ---------------------------------------------------------------- objects

Object* Engine::CreateObject(const std::string& name, Object* parent) {
    auto o = std::make_shared<Object>(name);
    // Objects and component order numbers draw on the same counter, so no value is used twice
    // within one engine.
    o->id_ = ++nextId_;
    // SwitchScene sets the new active scene before it calls the builder, so objects made there
    // carry the new handle.
    o->sceneHandle_ = activeScene_.handle;
    Object* raw = o.get();
    objects_.push_back(std::move(o));
    StructureChanged();
    if (parent) raw->SetParent(parent, false);
    return raw;
}

// The lookups go through all objects in creation order, so among equal names the oldest active one
// is returned. Objects marked for destruction are skipped at once, though they exist until the
// flush.
Object* Engine::Find(const std::string& name) const {
    for (const auto& o : objects_)
        if (!o->destroyPending_ && o->name() == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

Object* Engine::FindWithTag(const std::string& tag) const {
    for (const auto& o : objects_)
        if (!o->destroyPending_ && o->tag() == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<Object*> Engine::FindAllWithTag(const std::string& tag) const {
    std::vector<Object*> out;
    for (const auto& o : objects_)
        if (!o->destroyPending_ && o->tag() == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

std::vector<Object*> Engine::AllObjects() const {
    std::vector<Object*> out;
    for (const auto& o : objects_)
        if (!o->destroyPending_) out.push_back(o.get());
    return out;
}

// Only marks the object and everything below it; hooks and release come in FlushDestroyed, so
// pointers to them hold until then. Marking twice changes nothing.
void Engine::Destroy(Object* object) {
    std::vector<Object*> subtree;
    CollectSubtree(object, subtree);
    for (Object* o : subtree) o->destroyPending_ = true;
    StructureChanged();
}

void Engine::Destroy(Component* component) {
    component->destroyPending_ = true;
    StructureChanged();
}

void Engine::DontDestroyOnLoad(Object* object) {
    // The mark goes to the topmost ancestor, whichever object of the tree was passed in.
    Object* root = object;
    while (root->parent_) root = root->parent_;
    root->dontDestroyOnLoad_ = true;
}

void Engine::OnComponentAdded(Component* c) {
    c->order_ = ++nextId_;
    StructureChanged();
    // The engine takes shared ownership here, so the component must already be held by a
    // shared_ptr; shared_from_this throws otherwise.
    components_.push_back(c->shared_from_this());
    // On an inactive object nothing more happens now: OnActivated finds the component by its unset
    // awoken_ flag later.
    if (!c->object_->activeInHierarchy()) return;
    if (buildDepth_ > 0)
        pendingAwake_.push_back(c);
    else
        Awaken(c);
}

void Engine::Awaken(Component* c) {
    if (c->awoken_ || c->destroyPending_) return;
    // Set before the hook, so an Awake that leads back here, by activating its own object for
    // instance, is not run twice.
    c->awoken_ = true;
    Guard(c, "Awake", [&] { c->Awake(); });
    // Read after Awake has run: a component that disables itself there gets no OnEnable from this
    // line.
    if (c->enabled_ && c->object_->activeInHierarchy()) Guard(c, "OnEnable", [&] { c->OnEnable(); });
}

void Engine::OnActivated(Object* object) {
    std::vector<Object*> subtree;
    CollectSubtree(object, subtree);
    for (Object* o : subtree) {
        // A child that is switched off itself stays inactive although its parent came on.
        if (!o->activeInHierarchy()) continue;
        std::vector<Component*> comps = o->components_;
        for (Component* c : comps) {
            if (c->destroyPending_) continue;
            if (!c->awoken_) {
                // An object switched off and on again within one build would otherwise queue its
                // components twice.
                if (buildDepth_ > 0) { if (!Contains(pendingAwake_, c)) pendingAwake_.push_back(c); }
                else Awaken(c);
            } else if (c->enabled_) {
                Guard(c, "OnEnable", [&] { c->OnEnable(); });
            }
        }
    }
}

void Engine::OnDeactivated(Object* object) {
    // Sequences end before the OnDisable hooks run, including those of every object further down.
    CancelRoutinesBelow(object);
    std::vector<Object*> subtree;
    CollectSubtree(object, subtree);
    for (Object* o : subtree)
        for (Component* c : o->components_)
            if (c->awoken_ && c->enabled_ && !c->destroyPending_) Guard(c, "OnDisable", [&] { c->OnDisable(); });
}

void Engine::OnEnabledChanged(Component* c, bool now) {
    // Before Awake a change of the flag is silent, and Awaken reads the final value. Disabling
    // does not stop sequences; deactivating the object does.
    if (!c->awoken_ || !c->object_->activeInHierarchy()) return;
    if (now) Guard(c, "OnEnable", [&] { c->OnEnable(); });
    else Guard(c, "OnDisable", [&] { c->OnDisable(); });
}

void Engine::BeginBuild() { ++buildDepth_; }

void Engine::EndBuild() {
    // Only the outermost end goes on: a template copied inside a scene builder takes the depth
    // from 2 to 1 and leaves its components queued. An end without a begin is ignored.
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    // Awake in creation order, for components still on active objects.
    std::vector<Component*> pending;
    // Swapped out first, because an Awake may run a build of its own, which fills and empties
    // pendingAwake_ anew.
    pending.swap(pendingAwake_);
    // The queue can be out of order: activating an older object late in the build appends its
    // components after newer ones.
    std::sort(pending.begin(), pending.end(), [](Component* a, Component* b) { return a->order_ < b->order_; });
    for (Component* c : pending)
        if (c->object_->activeInHierarchy()) Awaken(c);
}

void Engine::FlushDestroyed() {
    // A destruction may destroy more (OnDestroy hooks), so loop until nothing is pending.
    for (int guard = 0; guard < 100; ++guard) {
        std::vector<Component*> dying;
        for (auto& c : components_)
            if (c->destroyPending_ || c->object_->destroyPending_) dying.push_back(c.get());
        bool objectsDying = std::any_of(objects_.begin(), objects_.end(), [](const auto& o) { return o->destroyPending_; });
        if (dying.empty() && !objectsDying) return;
        StructureChanged();
        // All hooks of the round run before anything is unlinked or released, so an OnDestroy can
        // still reach the other components dying with it. A component that never got Awake gets
        // neither hook.
        for (Component* c : dying) {
            StopRoutinesOf(c);
            if (c->awoken_) {
                if (c->enabled_ && c->object_->activeInHierarchy())
                    Guard(c, "OnDisable", [&] { c->OnDisable(); });
                Guard(c, "OnDestroy", [&] { c->OnDestroy(); });
            }
        }
        for (Component* c : dying) std::erase(c->object_->components_, c);
        std::erase_if(components_, [&](const auto& c) { return Contains(dying, c.get()); });
        std::vector<Object*> deadObjects;
        for (auto& o : objects_)
            if (o->destroyPending_) deadObjects.push_back(o.get());
        for (Object* o : deadObjects) {
            // Only a surviving parent needs its child list corrected; a dying one is released in
            // the same round.
            if (o->parent_ && !o->parent_->destroyPending_) std::erase(o->parent_->children_, o);
        }
        std::erase_if(objects_, [](const auto& o) { return o->destroyPending_; });
    }
    // Whatever is still marked keeps its flag and is taken up again by the next flush.
    Log::Error("destruction did not settle after 100 rounds");
}

void Engine::DestroyNow(Object* object) {
    Destroy(object);
    FlushDestroyed();
}

void Engine::LogError(Component* c, const char* hook, const char* what) {
    Log::Error((c ? c->TypeName() : std::string("?")) + "." + hook + ": " + what);
}

void Engine::QueueFocus(bool focused) { focusQueue_.push_back(focused); }

void Engine::Pause(bool paused) {
    // Pauses are not counted: after two calls with true, a single false resumes the game.
    if (paused == paused_) return;
    paused_ = paused;
    AudioSource::PauseAll(paused);
}

bool Engine::Runs(const Component* c) const { return !paused_ || (c && c->object_->runsWhilePaused()); }

void Engine::DeliverFocusNow(bool focused) { DeliverFocus(focused); }

void Engine::DeliverFocus(bool focused) {
    std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i].get();
        // The enabled flag is not asked for, so a disabled component still hears of focus changes.
        if (c->awoken_ && !c->destroyPending_ && c->gameObject().activeInHierarchy())
            Guard(c, "OnApplicationFocus", [&] { c->OnApplicationFocus(focused); });
    }
}

// ---------------------------------------------------------------- scenes

bool Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
    // A second builder would silently replace a scene others rely on (the start scene, a page).
    if (!sceneBuilders_.emplace(name, std::move(builder)).second) {
        Log::Error("Scene '" + name + "' is registered already; the second one is ignored");
        return false;
    }
    return true;
}

bool Engine::CanBeLoaded(const std::string& name) const { return sceneBuilders_.count(name) > 0; }

void Engine::LoadFirstScene(const std::string& name) {
    // Nobody receives this operation; it only lets the first scene take the same path as a load.
    // An unregistered name does nothing, and lastLoad_ stays as it was.
    auto op = std::make_shared<AsyncOperation>();
    op->scene_ = name;
    SwitchScene(name, op);
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
    if (!CanBeLoaded(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->scene_ = name;
    // The start of the current frame is stored as the asking time, so the measured wait includes
    // the part of the frame before this call.
    pendingLoads_.push_back({name, op, Time::frameCount(), frameStarted_});
    return op;
}

void Engine::FinishPendingLoads() {
    // Waits neither for a later frame nor for sceneReady, and also takes loads that the switches
    // themselves queue. Timings are not recorded on this path.
    while (!pendingLoads_.empty()) {
        PendingLoad load = pendingLoads_.front();
        pendingLoads_.pop_front();
        SwitchScene(load.name, load.op);
    }
}

void Engine::SwitchScene(const std::string& name, const std::shared_ptr<AsyncOperation>& op) {
    // Map iterators stay valid on insertion, so the builder may register further scenes while it
    // runs.
    auto it = sceneBuilders_.find(name);
    if (it == sceneBuilders_.end()) return;
    for (auto& o : objects_)
        if (!o->survivesSceneLoad()) o->destroyPending_ = true;
    for (auto& c : components_)
        if (c->object_->destroyPending_) c->destroyPending_ = true;
    StructureChanged();
    FlushDestroyed();
    if (pressed_ && !pressed_->survivesSceneLoad()) pressed_.reset();

    Scene previous = activeScene_;
    // The handle grows with each switch, so loading the same scene again still gives a different
    // one.
    activeScene_ = Scene{name, ++nextSceneHandle_};
    BeginBuild();
    try {
        it->second();
    } catch (const std::exception& e) {
        Log::Error("building scene '" + name + "': " + e.what());
    }
    // Outside the try, so a builder that threw still closes its build, and what it made before
    // failing is awakened.
    EndBuild();
    if (op) op->done_ = true;

    // A copy, so every listener is told of the same scene even if activeScene_ changes meanwhile.
    Scene now = activeScene_;
    auto notifyComponents = [&](const char* hook, auto call) {
        // Counted anew for each notification: a component made during OnActiveSceneChanged misses
        // the rest of that one but can still get OnSceneLoaded.
        std::size_t n = components_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = components_[i].get();
            if (c->awoken_ && !c->destroyPending_ && c->object_->activeInHierarchy()) Guard(c, hook, [&] { call(c); });
        }
    };
    notifyComponents("OnActiveSceneChanged", [&](Component* c) { c->OnActiveSceneChanged(previous, now); });
    activeSceneChanged_.Raise(previous, now);
    notifyComponents("OnSceneLoaded", [&](Component* c) { c->OnSceneLoaded(now); });
    sceneLoaded_.Raise(now);
}

// ---------------------------------------------------------------- templates

void Engine::RegisterTemplate(const std::string& path, TemplateBuilder builder) { templates_[path] = std::move(builder); }
bool Engine::HasTemplate(const std::string& path) const { return templates_.count(path) > 0; }

Object* Engine::InstantiateTemplate(const std::string& path, Object* parent, const Vec3* position, const float* rotation) {
    auto it = templates_.find(path);
    if (it == templates_.end()) {
        Log::Error("no object template at '" + path + "'");
        return nullptr;
    }
    // Parent, position and rotation are set inside the build, so Awake already sees the copy in
    // its place. A null position or rotation leaves what the template set.
    BeginBuild();
    Object* root = nullptr;
    try {
        root = it->second();
        if (root) {
            if (parent) root->SetParent(parent, false);
            if (position) root->transform().position(*position);
            if (rotation) root->transform().rotation(*rotation);
        }
    } catch (const std::exception& e) {
        Log::Error("copying template '" + path + "': " + e.what());
    }
    EndBuild();
    return root;
}

}  // namespace engine
