#pragma once

#include "ui/UIController.h"

namespace engine {
struct KeyPress;
}
class TopPanelUIModel;
class TopPanelUIView;

// The battle top panel: writes the clock every frame, opens the game menu (its button, or
// Escape, which closes the menu again), and sets the game speed, by its selector or the keys +
// and -, as the engine's time scale, so the clock and the battle run in game time. The speed is not saved: the panel starts the battle at the first
// speed and puts the time scale back to 1 when it goes away.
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

protected:
    void Awake() override;
    void Initialize() override;
    void AttachEvents() override;
    void DettachEvents() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnKeyDown(const engine::KeyPress& key);
    int SpeedIndex() const;

    bool keysAttached = false;
};
