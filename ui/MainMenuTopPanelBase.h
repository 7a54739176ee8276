#pragma once

#include "engine/core/Behaviour.h"

// The header of a side screen of the main menu: refreshed and subscribed when shown,
// unsubscribed when hidden; its back button returns to the centre screen.
class MainMenuTopPanelBase : public engine::Behaviour {
public:
    virtual void RefreshPanel() {}
    virtual void AttachEvents() {}
    virtual void DetachEvents() {}

    void ReturnToCenterScreen();

protected:
    void OnEnable() override;
    void OnDisable() override;
};
