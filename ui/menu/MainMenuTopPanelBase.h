#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Subscription.h"
#include "engine/core/SubscriptionList.h"
#include "ui/framework/ButtonBase.h"

// The header of a side screen of the main menu. Each time it is shown it refreshes what it
// shows and then listens to what it shows; its back button slides the menu to the centre.
class MainMenuTopPanelBase : public engine::Behaviour {
public:
    ButtonBase* backButton = nullptr;

    virtual void RefreshPanel() {}
    virtual void AttachEvents() {}
    virtual void DetachEvents() {}

    void ReturnToCenterScreen();

protected:
    void OnEnable() override;
    void OnDisable() override;

    // What a screen's AttachEvents subscribed; its DetachEvents clears it.
    engine::SubscriptionList subscriptions;

private:
    engine::Subscription backClick_;
};
