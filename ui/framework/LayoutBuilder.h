#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/UILayout.h"
#include "engine/core/Object.h"

// The objects a layout built, by their node paths: the screen's code binds its parts here.
class LayoutParts {
public:
    void Add(std::string path, engine::Object& object) { objects_.emplace_back(std::move(path), &object); }

    // The first object at the path ("" is the root), or none.
    engine::Object* Node(std::string_view path) const;
    template <class T>
    T* Get(std::string_view path) const {
        engine::Object* object = Node(path);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }
    // The widget of each object at the path, in the layout's order (siblings may share a name).
    template <class T>
    std::vector<T*> All(std::string_view path) const {
        std::vector<T*> found;
        for (const std::pair<std::string, engine::Object*>& entry : objects_) {
            if (entry.first != path) continue;
            if (T* component = entry.second->template GetComponent<T>()) found.push_back(component);
        }
        return found;
    }

private:
    std::vector<std::pair<std::string, engine::Object*>> objects_;
};

// Marks the root of a tree built from a layout with the layout's template, so that a reload finds
// the open screens by what built them, not by object names (a button may be called like a screen).
class LayoutScreen : public engine::Component {
public:
    std::string layoutName;
};

// Builds a layout's tree on `root`: the root node's widgets on root itself, each child node as a
// child object named after it. Widgets that drive their children (buttons, switches, scroll
// bars, lists, fades) are added after the node's children.
LayoutParts BuildLayout(engine::Object& root, const UILayout& layout);

// Gives a tree built from a layout the layout's places, sizes, colours, sprites and fonts again,
// matching nodes to objects by name (the n-th node of a name to the n-th child of that name).
// Texts, what is shown or hidden, and the widgets themselves stay as the screen has them, and so
// does the root's place in its parent (a row or an element is put there by its screen's code).
void ApplyLayout(engine::Object& root, const UILayout& layout);

class UILayoutFiles;
namespace engine {
class Engine;
}
// A widget on the root of a screen built from a layout whose code sets parts of the screen
// itself (places an algorithm computes, looks that follow a state): told once every open screen
// has its layout again, so it sets them anew over what the layout put back.
class LayoutReloadListener {
public:
    virtual ~LayoutReloadListener() = default;
    virtual void OnLayoutReloaded(UILayoutFiles& files) = 0;
};

// Reads data/UI again and applies each layout to every open screen built from it (an object
// marked LayoutScreen), then tells the listeners on those screens' roots; returns how
// many screens were given their layout again.
int ReloadOpenScreens(engine::Engine& engine, UILayoutFiles& files);
