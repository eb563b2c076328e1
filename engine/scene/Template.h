#pragma once
// Object templates: builders registered under a resource path, copied into the scene on demand.
#include <string>

#include "engine/core/Engine.h"

namespace engine {

// A reference to a template, as a component field holds it; empty when the path has none.
class Template {
public:
    Template() = default;
    explicit Template(std::string path) : path_(std::move(path)) {}
    const std::string& path() const { return path_; }
    bool valid() const { return !path_.empty() && Engine::HasCurrent() && Engine::Current().HasTemplate(path_); }
    explicit operator bool() const { return valid(); }

private:
    std::string path_;
};

inline Template LoadTemplate(const std::string& path) {
    return Engine::Current().HasTemplate(path) ? Template(path) : Template();
}

inline Object* Instantiate(const Template& t) {
    return t.valid() ? Engine::Current().InstantiateTemplate(t.path(), nullptr, nullptr, nullptr) : nullptr;
}
inline Object* Instantiate(const Template& t, Vec3 position, float rotation = 0) {
    return t.valid() ? Engine::Current().InstantiateTemplate(t.path(), nullptr, &position, &rotation) : nullptr;
}
// Under parent, keeping the template's local placement.
inline Object* Instantiate(const Template& t, Object* parent) {
    return t.valid() ? Engine::Current().InstantiateTemplate(t.path(), parent, nullptr, nullptr) : nullptr;
}

}  // namespace engine
