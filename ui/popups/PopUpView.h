#pragma once

#include "ui/framework/UIComponentBase.h"

class PopUpController;
class PopUpModel;

// The showing part of a pop-up; its controller calls these in the pop-up's life.
class PopUpView : public UIComponentBase {
public:
    virtual void ClosePopUp() {}
    virtual void Initialize() {}
    virtual void AttachEvents() {}
    virtual void DettachEvents() {}
    virtual void CustomStart() {}

    template <class T>
    T* GetModel() const {
        return GetComponent<T>();
    }
    template <class T>
    T* GetController() const {
        return GetComponent<T>();
    }
};
