/*
 * Holds the shared registry; clearing both lists lets containers register again.
 */
#include "devtools/KAPCheatsRegistry.h"

KAPCheatsRegistry& KAPCheatsRegistry::Default() {
    static KAPCheatsRegistry registry;
    return registry;
}

void KAPCheatsRegistry::Clear() {
    containers_.clear();
    registrations_.clear();
}
