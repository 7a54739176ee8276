#include "app/CheckoutFolder.h"

// Only this file knows where the checkout is, so the game's other files compile the same in
// every clone.
std::filesystem::path CheckoutUIFolder() { return std::filesystem::path(CORVANE_CHECKOUT_DIR) / "data" / "UI"; }
