#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The window backend's drawing (engine/sdl/SdlRenderer*, SdlPainter*, SdlDrawBatch*) paints the
// frame's draw list and never reads the widgets itself: a second backend then needs no walk of
// the widget tree of its own.
namespace backendincludes {

// Every `#include "engine/widgets/..."` of those files under `root`, in file and line order,
// as "engine/sdl/SdlRenderer.cpp:27: engine/widgets/Canvas.h".
std::vector<std::string> FindWidgetIncludesOfDrawingBackend(const std::filesystem::path& root);

}  // namespace backendincludes
