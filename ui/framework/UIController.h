#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/SubscriptionList.h"
#include "ui/framework/UIModel.h"
#include "ui/framework/UIView.h"

// Drives a model and a view on the same object: on its first frame it initialises them (the
// model, then the view), on activation it attaches their events and on deactivation detaches
// them, in the same order. A model or view not set explicitly is taken from the object.
class UIController : public engine::Behaviour {
public:
    UIModel* model = nullptr;
    UIView* view = nullptr;

    UIModel* Model() const { return model; }
    UIView* View() const { return view; }

    // Destroys the window's object (and everything under it).
    void DestroyGUIWindow();

    template <class T>
    T* GetModel() const {
        return dynamic_cast<T*>(model);
    }
    template <class T>
    T* GetView() const {
        return dynamic_cast<T*>(view);
    }

protected:
    // What AttachEvents subscribed; DettachEvents clears it.
    engine::SubscriptionList subscriptions;

    void Awake() override;
    void Start() override;
    virtual void AttachEvents();
    virtual void DettachEvents();
    virtual void Initialize();

    void OnEnable() override { AttachEvents(); }
    void OnDisable() override { DettachEvents(); }
};
