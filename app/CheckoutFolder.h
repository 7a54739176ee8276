#pragma once

#include <filesystem>

// The data/UI folder of the checkout the game was built from: what a designer edits while the
// game runs with live reload.
std::filesystem::path CheckoutUIFolder();
