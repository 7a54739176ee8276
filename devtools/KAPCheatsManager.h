#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "devtools/CheatInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"

// Two taps within DoubleClickDelay seconds of each other; the time is the caller's clock.
struct KAPCheatsDoubleTap {
    bool OneClick = false;
    double TimerForDoubleClick = 0.0;
    double DoubleClickDelay = 0.2;

    // A tap at `now`; true when it is the second of a double tap.
    bool Tap(double now);
    // The first tap is forgotten once the delay has passed.
    void Refresh(double now);
};

// The one cheats manager: it lists every registered cheat by category, opens and closes the
// menu window on the trigger key or a double tap of a finger (a mouse's clicks do not count),
// and runs a cheat with the values typed into its fields.
class KAPCheatsManager : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "KAPCheatsManager";

    // The template of the menu window.
    std::string cheatMenuGUIPrefab;

    static KAPCheatsManager* Instance();

    const std::vector<CheatCategory>& CategoriesCollection() const { return categoriesCollection; }
    engine::Object* CurrentCheatGUI() const { return currentCheatGUI.Get(); }
    engine::KeyCode TriggerKey() const { return triggerKey; }
    const KAPCheatsDoubleTap& DoubleTap() const { return doubleTap; }

    void ToggleCheatMenuGUI();
    void ShowGUI();
    void HideGUI();
    // Runs the cheat with the values in parameter order; a missing cheat is logged.
    void UseCheat(const CheatInfo* cheat, const std::vector<CheatValue>& parameters);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnFingerDownHandler();
    double Now() const;

    std::vector<CheatCategory> categoriesCollection;
    engine::Ref<engine::Object> currentCheatGUI;
    engine::KeyCode triggerKey = engine::KeyCode::F2;
    KAPCheatsDoubleTap doubleTap;
    bool isTheManager = false;
    bool subscribed = false;
};
