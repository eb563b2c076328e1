#pragma once
// Weak handle to a scene object or component: reads as empty once its destruction has taken effect,
// so "if it still exists" is a null check, never a dangling pointer.
#include <memory>

namespace engine {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {  // NOLINT: handles are taken from raw pointers everywhere
        if (p) ptr_ = std::static_pointer_cast<T>(p->shared_from_this());
    }
    template <typename U>
    Ref(const Ref<U>& other) : ptr_(std::static_pointer_cast<T>(other.lock())) {}

    T* get() const { return ptr_.lock().get(); }  // the engine owns it until end of frame
    T* operator->() const;
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return !ptr_.expired(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    std::shared_ptr<T> lock() const { return ptr_.lock(); }
    void reset() { ptr_.reset(); }

private:
    std::weak_ptr<T> ptr_;
};

[[noreturn]] void ThrowMissingReference();

template <typename T>
T* Ref<T>::operator->() const {
    T* p = get();
    if (!p) ThrowMissingReference();  // becomes a logged error in the hook that used it
    return p;
}

}  // namespace engine
