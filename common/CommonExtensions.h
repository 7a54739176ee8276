#pragma once

#include <string>
#include <string_view>

#include "engine/core/Color.h"

// Answers text keys in the current language; the language manager registers itself here.
class ITextLookup {
public:
    virtual ~ITextLookup() = default;
    virtual std::string GetTextByKey(const std::string& key) = 0;
};

namespace engine {
class Object;
}

// Shared helpers used across the game.
class CommonExtensions {
public:
    // The key's text in the current language. Blank keys give "". Without a language manager
    // the key itself is returned, so the text stays visible instead of blank.
    static std::string Localize(const std::string& key);
    static void SetTextLookup(ITextLookup* lookup);
    static ITextLookup* TextLookup();

    // Duration text: valueMs (rounded half away from zero) after 1 January 1900 00:00:00,
    // printed with a date-time pattern; "mm", "ss" and "fff" are the ones the game uses.
    static std::string ToTimeFormatt(float valueMs, std::string_view format);

    // Wraps a log text as "<color=#RRGGBB>text</color>".
    static std::string SetColor(std::string_view text, const engine::Color& color);

    // An int below 1000 as itself, else value / 1000 with one optional decimal and "K" (1500 -> "1.5K").
    static std::string ToStringKiloFormat(int value);

    // Trimmed decimal integer with one optional sign, 0 when the text is not one (or does not
    // fit in 32 bits).
    static int ParseToInt(std::string_view text);
    // Trimmed decimal number with one optional sign and "." or "," as separator, 0 when the text
    // is not a finite number.
    static float ParseToFloat(std::string_view text);
    // "" for blank text, else one space put before every upper-case letter after the first
    // character that does not already follow a space ("AddKPointsCheat" -> "Add K Points Cheat").
    static std::string AddSpaces(std::string_view text);

    // Attaches `child` under `parent` without keeping its world position, then activates it.
    // Nothing happens unless both are present.
    static void ResetParent(engine::Object* child, engine::Object* parent);
};
