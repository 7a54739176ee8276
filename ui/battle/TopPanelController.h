#pragma once

#include "ui/framework/UIController.h"

namespace engine {
struct KeyPress;
}
class TopPanelUIModel;
class TopPanelUIView;

// The battle top panel: writes the clock every frame, opens the game menu (its button, or
// Escape, which closes the menu again), and sets the game speed, by its selector or the keys +
// and -, as the engine's time scale, so the clock and the battle run in game time. The speed
// is not saved: the panel starts the battle at the first speed and puts the time scale back to
// 1 when it goes away.
//
// Space pauses the battle and resumes it, with the banner shown between; the board stays
// drawn and in reach, so the player may select, drag and buy modes while it waits (a packet
// sent then leaves its node at once and sets off when the battle resumes). R asks whether to
// start the scenario again: the battle waits for the answer, cancel leaves it as it was, accept
// restarts it. Neither key does anything while a pop-up is open or once the battle is over.
class TopPanelController : public UIController {
public:
    TopPanelUIModel* PanelModel() const;
    TopPanelUIView* PanelView() const;

    void ShowGameMenuPopUp();
    // Closes the game menu when it is the pop-up on screen; opens it when no pop-up is and no
    // drag is held (Escape then cancels the drag).
    void ToggleGameMenuPopUp();
    // A speed the panel offers; another value changes nothing.
    void SetGameSpeed(float speed);
    // One step faster (positive) or slower (negative), held within the offered speeds.
    void StepGameSpeed(int steps);
    float CurrentGameSpeed() const;

    // Space: the player's pause on or off.
    void TogglePause();
    // R: the retry question.
    void AskRetry();
    bool IsPaused() const;
    // The battle runs and no pop-up is open.
    bool AreBattleKeysOn() const;

protected:
    void Awake() override;
    void Initialize() override;
    void AttachEvents() override;
    void DettachEvents() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnKeyDown(const engine::KeyPress& key);
    void OnBattleEnded();
    // Lets the pause go without a resume notice: the battle is over or being left.
    void ForgetPause();
    int SpeedIndex() const;
};
