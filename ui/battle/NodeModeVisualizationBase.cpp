/*
 * Makes a mode drawing as a copy of a template under the node's drawing, and supplies empty hooks
 * for derived drawings to fill. Spawn runs SpawnVisualization on the copy before returning it; the
 * node's drawing then calls Apply, later RefreshModeVisualization, and RemoveVisualization before
 * a replacement.
 */
#include "ui/battle/NodeModeVisualizationBase.h"

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "ui/battle/MapNodeVisualization.h"

NodeModeVisualizationBase* NodeModeVisualizationBase::Spawn(std::string_view templateName, MapNodeVisualization& root) {
    // An empty name simply means no drawing, so nothing is logged.
    if (templateName.empty()) return nullptr;
    engine::Object* copy = root.GetEngine().Instantiate(templateName, &root.GetObject());
    if (copy == nullptr) return nullptr;
    auto* drawing = copy->GetComponent<NodeModeVisualizationBase>();
    if (drawing == nullptr) {
        engine::Debug::LogError(fmt::format("Template \"{0}\" has no node mode drawing", templateName));
        // The copy already hangs under the root and would stay there if it were not destroyed.
        root.GetEngine().Destroy(copy);
        return nullptr;
    }
    drawing->SpawnVisualization(root);
    return drawing;
}

void NodeModeVisualizationBase::RefreshModeVisualization(MapNodeVisualization&) {}

void NodeModeVisualizationBase::SpawnVisualization(MapNodeVisualization&) {}

void NodeModeVisualizationBase::Apply(NodeModeVisualizationBase&) {}

// Destroys the whole object of the drawing passed in, which need not be the one the method is
// called on.
void NodeModeVisualizationBase::RemoveVisualization(NodeModeVisualizationBase& currentVisualization) {
    currentVisualization.GetEngine().Destroy(&currentVisualization.GetObject());
}
