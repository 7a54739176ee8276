#pragma once

#include "ui/UIController.h"

namespace engine {
struct KeyPress;
}
class TopPanelUIModel;
class TopPanelUIView;

// The battle top panel: writes the clock every frame, opens the game menu, and sets the game
// speed, by its selector or the keys + and -, as the engine's time scale, so the clock and the
// battle run in game time. The speed is not saved: the panel starts the battle at the first
// speed and puts the time scale back to 1 when it goes away.
class TopPanelController : public UIController {
public:
    TopPanelUIModel* PanelModel() const;
    TopPanelUIView* PanelView() const;

    void ShowGameMenuPopUp();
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
