/*
 * Keeps a single cheats manager alive across scenes and lets it open, close and run the cheats
 * menu. Awake settles which manager is the one and loads the trigger key and the categories;
 * OnEnable then subscribes to key and finger input, so it needs Awake to have run first. Both
 * inputs end in ToggleCheatMenuGUI, where currentCheatGUI alone decides between showing and
 * hiding.
 */
#include "devtools/KAPCheatsManager.h"

#include <fmt/format.h>

#include "devtools/KAPCheatsRegistry.h"
#include "devtools/KAPCheatsSettings.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

bool KAPCheatsDoubleTap::Tap(double now) {
    // A stale first tap is dropped before the test, so it cannot pair with this one: with a delay
    // of 0.2, taps at 1.0 and 1.15 make a double tap, while after 1.0 a tap at 1.3 counts as a new
    // first.
    Refresh(now);
    if (OneClick) {
        OneClick = false;
        return true;
    }
    OneClick = true;
    TimerForDoubleClick = now;
    return false;
}

void KAPCheatsDoubleTap::Refresh(double now) {
    if (OneClick && now - TimerForDoubleClick > DoubleClickDelay) OneClick = false;
}

KAPCheatsManager* KAPCheatsManager::Instance() {
    for (KAPCheatsManager* manager : engine::FindObjectsOfType<KAPCheatsManager>()) {
        if (manager->isTheManager) return manager;
    }
    return nullptr;
}

void KAPCheatsManager::Awake() {
    for (KAPCheatsManager* other : GetEngine().FindObjectsOfType<KAPCheatsManager>()) {
        if (other != this && other->isTheManager) {
            // A later manager leaves before isTheManager is set, so OnEnable subscribes nothing
            // for it.
            GetObject().SetActive(false);
            GetEngine().Destroy(&GetObject());
            return;
        }
    }
    isTheManager = true;
    GetEngine().DontDestroyOnLoad(&GetObject());
    KAPCheatsSettings* settings = KAPCheatsSettings::Instance();
    if (settings == nullptr) {
        engine::Debug::LogError("[KAPCheat] Scriptable object KAPCheatsSettings not instanced! Can't load cheats!");
        return;
    }
    settings->RefreshCheatsCollection(KAPCheatsRegistry::Default());
    triggerKey = settings->triggerKey;
    // This is a copy: cheats registered after this point do not reach the menu.
    categoriesCollection = settings->cheatsCategories;
}

void KAPCheatsManager::OnEnable() {
    if (!isTheManager || subscribed) return;
    subscribed = true;
    engine::Input& input = GetEngine().GetInput();
    // Both handlers capture this and are filed under it, which is how OnDisable finds them again.
    input.OnKeyDown.Subscribe(this, [this](const engine::KeyPress& key) {
        if (key.key == triggerKey && !key.alt && !key.ctrl) ToggleCheatMenuGUI();
    });
    input.OnFingerDown.Subscribe(this, [this](const engine::Finger&) { OnFingerDownHandler(); });
}

void KAPCheatsManager::OnDisable() {
    if (!subscribed) return;
    subscribed = false;
    engine::Input& input = GetEngine().GetInput();
    input.OnKeyDown.Unsubscribe(engine::HandlerKey{this, nullptr});
    input.OnFingerDown.Unsubscribe(engine::HandlerKey{this, nullptr});
}

void KAPCheatsManager::OnDestroy() {
    if (engine::Object* gui = currentCheatGUI.Get()) GetEngine().Destroy(gui);
    currentCheatGUI.Reset();
}

void KAPCheatsManager::Update() { doubleTap.Refresh(Now()); }

void KAPCheatsManager::OnFingerDownHandler() {
    if (doubleTap.Tap(Now())) ToggleCheatMenuGUI();
}

double KAPCheatsManager::Now() const { return GetEngine().GetTime().unscaledTimeAsDouble; }

void KAPCheatsManager::ToggleCheatMenuGUI() {
    if (currentCheatGUI) {
        HideGUI();
    } else {
        ShowGUI();
    }
}

// currentCheatGUI is set last, so a failed attempt leaves the menu closed and the next toggle
// tries again.
void KAPCheatsManager::ShowGUI() {
    if (currentCheatGUI) return;
    // Under the manager, which lives through scene changes: the menu stays open across them.
    engine::Object* gui = GetEngine().Instantiate(cheatMenuGUIPrefab, &GetObject());
    if (gui == nullptr) return;  // the templates log the unknown name
    gui->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    gui->SetActive(true);
    currentCheatGUI = gui;
}

void KAPCheatsManager::HideGUI() {
    if (engine::Object* gui = currentCheatGUI.Get()) GetEngine().Destroy(gui);
    currentCheatGUI.Reset();
}

void KAPCheatsManager::UseCheat(const CheatInfo* cheat, const std::vector<CheatValue>& parameters) {
    if (cheat == nullptr) {
        engine::Debug::Log("Cheat was null! Can't use it!");
        return;
    }
    engine::Debug::Log(fmt::format("[KAPCheat] Activate cheat name: {0}", cheat->cheatName));
    // Values that are missing or of the wrong type reach the operation as defaults, through the
    // registry's ValueAt.
    if (cheat->cachedInfo.invoke) cheat->cachedInfo.invoke(parameters);
}
