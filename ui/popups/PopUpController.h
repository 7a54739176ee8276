#pragma once

#include "engine/core/Event.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CanvasGroup.h"
#include "ui/framework/UIComponentBase.h"
#include "ui/popups/PopUpModel.h"
#include "ui/popups/PopUpPrority.h"
#include "ui/popups/PopUpView.h"

// The root of one pop-up, made from a template and shown through the PopUpManager. A model
// or view not set by the template is taken from the same object. Closing goes through the
// manager, then the model and the view, and ends with the object's destruction (after the
// exit animation when the object has one). A pop-up closes once; later calls do nothing.
class PopUpController : public UIComponentBase {
public:
    PopUpPrority prority = PopUpPrority::NORMAL;
    PopUpModel* model = nullptr;
    PopUpView* view = nullptr;
    engine::Canvas* popUpCanvas = nullptr;
    engine::CanvasGroup* popUpCanvasGroup = nullptr;
    engine::Event<> OnPopUpClose;

    PopUpPrority Prority() const { return prority; }
    PopUpModel* Model() const { return model; }
    PopUpView* View() const { return view; }
    engine::Canvas* PopUpCanvas() const { return popUpCanvas; }
    engine::CanvasGroup* PopUpCanvasGroup() const { return popUpCanvasGroup; }
    bool IsClosing() const { return closing_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

public:
    virtual void AttachEvents();
    virtual void DettachEvents();
    // Activates the object, initialises the model and the view, binds the canvas.
    virtual void Initialize();

    // The keyboard on this pop-up while it is the one on top: Enter runs its primary action,
    // Escape its way back. Each returns whether the pop-up has one there; without one the key
    // does nothing.
    virtual bool OnPrimaryKey() { return false; }
    virtual bool OnBackKey() { return false; }

    void ClosePopUp();
    void TogglePopUp();
    void SetPopUpInteractable(bool isInteractable);
    void InitializeCanvasCamera(const engine::Object* mainCamera);

    template <class T>
    T* GetModel() const {
        return dynamic_cast<T*>(model);
    }
    template <class T>
    T* GetView() const {
        return dynamic_cast<T*>(view);
    }

private:
    void FindParts();

    bool closing_ = false;
};
