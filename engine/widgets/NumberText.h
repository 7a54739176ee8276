#pragma once

#include <string>

// Number texts used by logs, saved texts and labels: "." as decimal separator on every host.
namespace numbertext {

// The shortest text that reads back as the same float ("1.5", "0.1", "200", "1e+20").
std::string FloatToText(float value);
std::string DoubleToText(double value);

}  // namespace numbertext
