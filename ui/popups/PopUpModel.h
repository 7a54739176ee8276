#pragma once

#include "engine/routines/Routine.h"
#include "ui/framework/UIComponentBase.h"

// The state part of a pop-up. While shown it can pause the game clock (through the pop-up
// manager's pause notice) and close the pop-up after autoCloseTime milliseconds. Its timed
// routines are suspended while an overlap pop-up is open; the close wait then resumes with
// the time it had left. Showing the pop-up anew starts the wait from the full time.
class PopUpModel : public UIComponentBase {
public:
    static constexpr const char* kWaitAndCloseRoutine = "WaitAndClose";

    bool isPauseOnEnable = false;
    float autoCloseTime = 0.0f;

    bool IsPauseOnEnable() const { return isPauseOnEnable; }
    float AutoCloseTime() const { return autoCloseTime; }

protected:
    void OnEnable() override;
    void OnDisable() override;

public:
    virtual void ClosePopUp();
    virtual void Initialize() {}
    virtual void AttachEvents();
    virtual void DettachEvents();
    virtual void HidePopUp();
    virtual void ShowPopUp();

    template <class T>
    T* GetView() const {
        return GetComponent<T>();
    }
    template <class T>
    T* GetController() const {
        return GetComponent<T>();
    }

    engine::Routine WaitAndClose(float timeToWait);
    // Seconds the close wait still has to run.
    float RemainingCloseTimeS() const { return remainingCloseS_; }

private:
    void NotifyPauseTime(bool isPaused) const;
    bool IsOverlapPopUp() const;
    void OnOverlapPopUpOpened();
    void OnOverlapPopUpClosed();

    float remainingCloseS_ = 0.0f;
    double waitStartedAt_ = 0.0;
    bool waiting_ = false;
};
