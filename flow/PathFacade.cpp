/*
 * Builds one path controller on the first call and runs its Init before any caller receives it.
 */
#include "flow/PathFacade.h"

#include <memory>

#include "flow/AndroidPathController.h"

PathControllerBase& PathFacade::CurrentPath() {
    static const std::unique_ptr<PathControllerBase> current = [] {
        auto controller = std::make_unique<AndroidPathController>();
        controller->Init();
        return controller;
    }();
    return *current;
}
