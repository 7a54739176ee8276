#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The layers of the game, bottom to top, and the folders each one owns. An include is allowed
// within a layer and downward; tests/, bench/ and app/ are outside the rule.
namespace layers {

enum class Layer { Engine, Common, Simulation, AI, Game, UI, Root, Tools };

std::string_view LayerName(Layer layer);

// The layer of a path relative to the checkout ("simulation/MapNode.h"), or none when the
// path is outside every layer. In devtools/ the files at the top belong to the game (build
// version, device quality) and those in its subfolders to the tools.
std::optional<Layer> LayerOfPath(std::string_view path);

// The folders the layers own, relative to the checkout.
const std::vector<std::string>& LayerFolders();

struct UpwardInclude {
    std::string file;      // relative to the checkout, forward slashes
    int line = 0;          // 1-based
    std::string included;  // the included path, resolved relative to the checkout
    Layer from = Layer::Engine;
    Layer to = Layer::Engine;
};

// Every `#include "..."` under the layer folders of `root` that names a file of a higher
// layer, in file and line order. As the compiler looks, a name is first taken beside the
// including file, then relative to the checkout (the build's include path).
std::vector<UpwardInclude> FindUpwardIncludes(const std::filesystem::path& root);

// "simulation/MapNode.cpp:17: simulation includes ui/MapNodeVisualization.h (layer ui)"
std::string Describe(const UpwardInclude& include);

}  // namespace layers
