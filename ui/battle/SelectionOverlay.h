#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"

namespace engine {
class Object;
class RectTransform;
class Text;
}  // namespace engine
struct BattleLookSettings;

// What the pointer gestures draw over the battle: the box that Shift + drag on empty map spans,
// and a short note near the pointer when a drag is refused. A canvas of its own below the HUD
// that never catches the pointer. Positions are window pixels.
class SelectionOverlay : public engine::Behaviour {
public:
    static constexpr std::string_view kTemplateName = "SelectionOverlay";

    // Builds the overlay's canvas, box and note on root with the given look.
    static void Build(engine::Object& root, const BattleLookSettings& look);

    engine::RectTransform* box = nullptr;
    engine::RectTransform* noteRect = nullptr;
    engine::Text* noteText = nullptr;
    float noteSeconds = 1.5f;

    // The box between two window points, whichever way the pointer went.
    void ShowBox(engine::Vector2 from, engine::Vector2 to);
    void HideBox();
    bool IsBoxShown() const;
    // The text of key in the current language just above the window point, for noteSeconds
    // of real time (a paused or sped-up battle does not change it).
    void ShowNote(const std::string& key, engine::Vector2 at);
    void HideNote();
    bool IsNoteShown() const;

protected:
    void Update() override;
    void OnDisable() override;

private:
    engine::Vector2 ToReference(engine::Vector2 screen) const;

    float noteLeftS = 0.0f;
};
