#pragma once
// Multicast event: subscribers run in subscription order on every raise. Unsubscribing (even from
// inside a handler) is safe; a subscriber added during a raise is first called on the next raise.
// An exception from a handler propagates to the raiser, which decides whether to swallow it.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using EventHandle = std::uint64_t;  // 0 never names a subscription

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventHandle Subscribe(Handler handler) {
        EventHandle id = ++lastId_;
        subs_.push_back({id, std::move(handler)});
        return id;
    }

    void Unsubscribe(EventHandle id) {
        for (auto& s : subs_)
            if (s.id == id) s.id = 0;  // compacted after the outermost raise
        if (raising_ == 0) Compact();
    }

    bool HasSubscribers() const {
        for (const auto& s : subs_)
            if (s.id != 0) return true;
        return false;
    }

    void Clear() {
        for (auto& s : subs_) s.id = 0;
        if (raising_ == 0) Compact();
    }

    void Raise(Args... args) {
        const std::size_t count = subs_.size();
        ++raising_;
        struct Guard {
            Event* e;
            ~Guard() { if (--e->raising_ == 0) e->Compact(); }
        } guard{this};
        for (std::size_t i = 0; i < count; ++i) {
            if (subs_[i].id == 0) continue;
            Handler h = subs_[i].handler;  // a copy: the handler may unsubscribe itself
            h(args...);
        }
    }

    void operator()(Args... args) { Raise(args...); }

private:
    struct Sub {
        EventHandle id;
        Handler handler;
    };
    void Compact() {
        std::erase_if(subs_, [](const Sub& s) { return s.id == 0; });
    }
    std::vector<Sub> subs_;
    EventHandle lastId_ = 0;
    int raising_ = 0;
};

}  // namespace engine
