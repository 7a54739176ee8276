#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SubscriptionList.h"
#include "engine/routines/Routine.h"
#include "ui/framework/ManagedRoutine.h"

// The base of buttons and pop-up parts: timed routines that stop while the component's object
// is inactive and start again, from the beginning, when it is shown again. A routine is
// registered under a name; a record that runs to its end removes itself.
class UIComponentBase : public engine::Behaviour {
public:
    const std::vector<ManagedRoutine>& RoutineCollection() const { return routineCollection_; }

    // Replaces a routine of the same name, stops every running managed routine of this
    // component, registers the new one and starts it when the object is active.
    void StartManagedRoutine(std::string name, std::function<engine::Routine()> worker);
    // Stops the running instances; the records stay.
    void StopAllManagedRoutines();
    // Starts every registered record that is not running.
    void RefreshManagedRoutines();
    bool IsManagedRoutineRunning(std::string_view name) const;

protected:
    // What AttachEvents subscribed; DettachEvents clears it.
    engine::SubscriptionList subscriptions;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine RunRecord(std::uint64_t id, std::function<engine::Routine()> worker);
    void StartRecord(ManagedRoutine& record);
    void RemoveRecord(std::uint64_t id);

    std::vector<ManagedRoutine> routineCollection_;
    std::uint64_t nextId_ = 1;
};
