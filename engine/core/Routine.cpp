/*
 * Moves a coroutine's frame from its Routine to a RoutineState, and records on that state what a
 * suspended sequence waits for and in which frame it stopped.
 */
#include "engine/core/Routine.h"

#include "engine/core/Time.h"

namespace engine {

RoutineState::~RoutineState() {
    if (handle) handle.destroy();
}

std::shared_ptr<RoutineState> Routine::Release() {
    // The state must leave the promise first, or the frame would own the state that destroys it.
    // Emptying h_ then keeps ~Routine from destroying the frame as well.
    auto state = std::move(h_.promise().owned);
    state->handle = std::exchange(h_, {});
    return state;
}

void WaitForSeconds::await_suspend(coro::coroutine_handle<Routine::promise_type> h) const {
    auto& s = *h.promise().state;
    s.wait = RoutineState::Wait::Seconds;
    s.resumeAt = Time::time() + seconds;
    s.suspendedFrame = Time::frameCount();
}

void WaitForFrame::await_suspend(coro::coroutine_handle<Routine::promise_type> h) const {
    auto& s = *h.promise().state;
    s.wait = RoutineState::Wait::Frame;
    s.suspendedFrame = Time::frameCount();
}

void WaitUntilEnded::await_suspend(coro::coroutine_handle<Routine::promise_type> h) const {
    auto& s = *h.promise().state;
    s.wait = RoutineState::Wait::Other;
    // Stored as a weak pointer, so waiting does not keep the other state alive.
    s.other = other.state();
    s.suspendedFrame = Time::frameCount();
}

}  // namespace engine
