/*
 * Stores factories by name and runs them to build object trees. Instantiate opens a build on the
 * registry, creates the root, lets the factory fill it and closes the build. Builds nest, so
 * inside a scene build the tree's hooks wait for the outermost EndBuild.
 */
#include "engine/core/Templates.h"

#include <exception>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/ObjectRegistry.h"

namespace engine {

void Templates::Register(std::string name, Factory factory) {
    // An empty std::function would throw when called, so it is refused here and a factory
    // registered earlier under the name stays.
    if (!factory) {
        Debug::LogError(fmt::format("Template {0} registered without a factory; ignored", name));
        return;
    }
    const auto found = factories_.find(name);
    if (found != factories_.end()) {
        Debug::LogWarning(fmt::format("Template {0} registered twice; the later one is kept", name));
        found->second = std::move(factory);
        return;
    }
    factories_.emplace(std::move(name), std::move(factory));
}

bool Templates::Contains(std::string_view name) const { return factories_.find(name) != factories_.end(); }

Object* Templates::Instantiate(std::string_view name, Object* parent) {
    const auto found = factories_.find(name);
    if (found == factories_.end()) {
        Debug::LogError(fmt::format("Unknown template: {0}", name));
        return nullptr;
    }
    // Copied: a factory may register templates, even under its own name, while it runs.
    const Factory factory = found->second;
    objects_->BeginBuild();
    Object* root = objects_->Create(std::string(name), parent);
    bool built = true;
    try {
        factory(*root);
    } catch (const std::exception& error) {
        Debug::LogError(fmt::format("Template {0} failed while building: {1}", name, error.what()));
        built = false;
    }
    // Marked dead while the build is still open, so the failed tree is already dead when EndBuild
    // gives out Awake and OnEnable.
    if (!built) objects_->Destroy(root);
    objects_->EndBuild();
    return built ? root : nullptr;
}

}  // namespace engine
