#pragma once
// Timed sequences: C++20 coroutines owned by a component. The first step runs inside StartCoroutine;
// later steps resume in the frame's sequence phase. They end with their owner (destroyed, or its
// object deactivated). An exception ends only the sequence and is logged naming the component.
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Coroutine.h"

namespace engine {

class Component;

struct RoutineState {
    enum class Wait { None, Seconds, Frame, Other };
    Wait wait = Wait::None;
    double resumeAt = 0;
    std::int64_t suspendedFrame = 0;
    std::weak_ptr<RoutineState> other;
    bool done = false;
    bool cancelled = false;
    bool executing = false;
    coro::coroutine_handle<> handle;
    Component* owner = nullptr;
    std::exception_ptr error;

    ~RoutineState();
    bool Finished() const { return done || cancelled; }
};

class Routine {
public:
    struct promise_type {
        // Owned here until the scheduler takes it; the state then owns the frame, never both.
        std::shared_ptr<RoutineState> owned = std::make_shared<RoutineState>();
        RoutineState* state = owned.get();
        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { state->error = std::current_exception(); }
    };

    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();  // never handed to the scheduler
    }

    // Scheduler side: takes ownership of the coroutine frame.
    std::shared_ptr<RoutineState> Release();

private:
    explicit Routine(coro::coroutine_handle<promise_type> h) : h_(h) {}
    coro::coroutine_handle<promise_type> h_;
};

// What a started sequence is known by: lets others wait for it or stop it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const {
        auto s = state_.lock();
        return s && !s->Finished();
    }
    std::shared_ptr<RoutineState> state() const { return state_.lock(); }

private:
    std::weak_ptr<RoutineState> state_;
};

struct WaitForSeconds {
    double seconds;
    explicit WaitForSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};

// Resumes in the next frame's sequence phase.
struct WaitForFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};

struct WaitUntilEnded {
    RoutineHandle other;
    explicit WaitUntilEnded(RoutineHandle o) : other(std::move(o)) {}
    bool await_ready() const noexcept { return !other.IsRunning(); }
    void await_suspend(coro::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
