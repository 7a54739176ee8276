#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Object;
class ObjectRegistry;

// Named factories that build object trees: the engine's stand-in for prefabs. A factory gets a
// fresh root object named after the template and adds components and children to it; the
// tree's Awake and OnEnable run after the factory returns, so its parts can find each other.
class Templates {
public:
    using Factory = std::function<void(Object& root)>;

    explicit Templates(ObjectRegistry& objects) : objects_(&objects) {}
    Templates(const Templates&) = delete;
    Templates& operator=(const Templates&) = delete;

    // A second registration under the same name replaces the first, with a warning.
    void Register(std::string name, Factory factory);
    bool Contains(std::string_view name) const;
    // The new root (under parent, keeping the placement the factory gave it), or none with an
    // error line when the name is unknown or the factory throws.
    Object* Instantiate(std::string_view name, Object* parent = nullptr);

private:
    ObjectRegistry* objects_;
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace engine
