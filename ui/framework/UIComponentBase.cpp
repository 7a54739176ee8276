#include "ui/framework/UIComponentBase.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/routines/RoutineWaits.h"

void UIComponentBase::StartManagedRoutine(std::string name, std::function<engine::Routine()> worker) {
    auto same = std::find_if(routineCollection_.begin(), routineCollection_.end(),
                             [&name](const ManagedRoutine& record) { return record.name == name; });
    if (same != routineCollection_.end()) {
        GetEngine().GetScheduler().Kill(same->RunningInstance);
        routineCollection_.erase(same);
    }
    StopAllManagedRoutines();
    ManagedRoutine& record = routineCollection_.emplace_back();
    record.name = std::move(name);
    record.WorkerHandler = std::move(worker);
    record.id = nextId_++;
    if (GetObject().ActiveInHierarchy()) StartRecord(record);
}

void UIComponentBase::StopAllManagedRoutines() {
    for (ManagedRoutine& record : routineCollection_) {
        GetEngine().GetScheduler().Kill(record.RunningInstance);
        record.RunningInstance = {};
    }
}

void UIComponentBase::RefreshManagedRoutines() {
    // A record may end before its first wait and remove itself, so walk by id.
    std::vector<std::uint64_t> ids;
    ids.reserve(routineCollection_.size());
    for (const ManagedRoutine& record : routineCollection_) ids.push_back(record.id);
    for (const std::uint64_t id : ids) {
        auto it = std::find_if(routineCollection_.begin(), routineCollection_.end(),
                               [id](const ManagedRoutine& record) { return record.id == id; });
        if (it != routineCollection_.end() && !GetEngine().GetScheduler().IsRunning(it->RunningInstance)) {
            StartRecord(*it);
        }
    }
}

bool UIComponentBase::IsManagedRoutineRunning(std::string_view name) const {
    return std::any_of(routineCollection_.begin(), routineCollection_.end(), [&](const ManagedRoutine& record) {
        return record.name == name && GetEngine().GetScheduler().IsRunning(record.RunningInstance);
    });
}

void UIComponentBase::OnEnable() { RefreshManagedRoutines(); }

void UIComponentBase::OnDisable() { StopAllManagedRoutines(); }

engine::Routine UIComponentBase::RunRecord(std::uint64_t id, std::function<engine::Routine()> worker) {
    // The record learns its instance before the worker's first step, which may replace or
    // stop it (a routine that restarts itself); a handle known only once Start returns would
    // leave that first instance running unseen.
    const engine::RoutineHandle self = co_await engine::ThisRoutine();
    auto it = std::find_if(routineCollection_.begin(), routineCollection_.end(),
                           [id](const ManagedRoutine& record) { return record.id == id; });
    if (it != routineCollection_.end()) it->RunningInstance = self;
    engine::Routine routine = worker();
    co_await routine;
    RemoveRecord(id);
}

void UIComponentBase::StartRecord(ManagedRoutine& record) { StartRoutine(RunRecord(record.id, record.WorkerHandler)); }

void UIComponentBase::RemoveRecord(std::uint64_t id) {
    std::erase_if(routineCollection_, [id](const ManagedRoutine& record) { return record.id == id; });
}
