#pragma once
// The run-long single instance rule: the first copy keeps itself in `instance` and survives scene
// loads; a later copy (made when its scene is loaded again) destroys its own object.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace yapboz {

// True when `self` is (now) the kept instance; otherwise its object is on its way out.
template <typename T>
bool KeepSingleInstance(engine::Ref<T>& instance, T* self) {
    if (instance && instance.get() != self) {
        engine::Destroy(&self->gameObject());
        return false;
    }
    instance = self;
    engine::DontDestroyOnLoad(&self->gameObject());
    return true;
}

}  // namespace yapboz
