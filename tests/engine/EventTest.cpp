/*
 * Checks how events call their subscribers and when weak handles become empty. Raise calls
 * handlers in the order they subscribed, tolerates changes to the list while it runs and lets a
 * handler's exception through to its caller. Weak handles stay filled after Destroy until the
 * frame ends.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"

using namespace engine;

TEST(Events, RaiseCallsSubscribersInOrderEveryTimeEqualValuesIncluded) {
    Event<int> e;
    std::vector<std::string> calls;
    e.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    e.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    e.Raise(3);
    e.Raise(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a3", "b3", "a3", "b3"}));
}

TEST(Events, UnsubscribingDuringARaiseIsSafe) {
    Event<> e;
    std::vector<std::string> calls;
    // The handlers capture both handles by reference, so they read the values assigned by the time
    // of the raise.
    EventHandle second = 0;
    EventHandle first = e.Subscribe([&] {
        calls.push_back("first");
        e.Unsubscribe(first);   // itself
        e.Unsubscribe(second);  // one not yet called in this raise
    });
    second = e.Subscribe([&] { calls.push_back("second"); });
    e.Subscribe([&] {
        calls.push_back("third");
        e.Subscribe([&] { calls.push_back("added"); });  // first called on the next raise
    });
    e.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    calls.clear();
    e.Raise();
    // This raise adds another "added" handler too, but calls just the one from the raise before.
    EXPECT_EQ(calls, (std::vector<std::string>{"third", "added"}));
    EXPECT_TRUE(e.HasSubscribers());
}

TEST(Events, AThrowingHandlerIsTheRaisersMatter) {
    Event<> e;
    bool later = false;
    e.Subscribe([] { throw std::runtime_error("handler failed"); });
    e.Subscribe([&] { later = true; });
    EXPECT_THROW(e.Raise(), std::runtime_error);
    // The exception leaves Raise at once, so handlers after the throwing one are skipped.
    EXPECT_FALSE(later);
    e.Clear();
    EXPECT_FALSE(e.HasSubscribers());
    EXPECT_NO_THROW(e.Raise());
}

TEST(WeakHandles, ReadEmptyOnceTheDestructionHasTakenEffect) {
    Engine engine;
    struct C : Component {};
    Object* o = Object::Create("o");
    Ref<Object> ro = o;
    Ref<C> rc = o->AddComponent<C>();
    // A handle to a base type follows the same component and has to empty together with rc.
    Ref<Component> base = rc;
    EXPECT_EQ(ro.get(), o);
    Destroy(o);
    EXPECT_TRUE(ro);  // until the end of the frame
    engine.Frame(0.01f);
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rc);
    EXPECT_FALSE(base);
    EXPECT_EQ(ro.get(), nullptr);
    EXPECT_THROW(ro->name(), std::runtime_error);  // a logged error in a hook, never a crash
}
