/*
 * Passes a component's enabled changes and timed sequences on to the current engine, which runs
 * the hooks and keeps the sequences. The component itself holds only its flags and a pointer to
 * its object.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/core/Engine.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }

void Component::enabled(bool value) {
    if (value == enabled_) return;
    enabled_ = value;
    Engine::StructureChanged();
    // The flag is stored before this call, so the OnEnable or OnDisable hook it leads to already
    // reads the new value.
    if (object_ && Engine::HasCurrent()) Engine::Current().OnEnabledChanged(this, value);
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

RoutineHandle Component::StartCoroutine(Routine routine) { return Engine::Current().StartRoutine(this, std::move(routine)); }
void Component::StopCoroutine(const RoutineHandle& handle) { Engine::Current().StopRoutine(handle); }
void Component::StopAllCoroutines() { Engine::Current().StopRoutinesOf(this); }

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    // __cxa_demangle allocates its result with malloc; on failure it is null, which free accepts.
    std::free(demangled);
    // Keeps what follows the last "::", so "engine::Camera" becomes "Camera".
    if (auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
    return name;
}

}  // namespace engine
