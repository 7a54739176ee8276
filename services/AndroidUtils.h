#pragma once

#include <string>

// Static entry points into the phone's own services; each builds the strategy of the current
// platform and calls it.
class AndroidUtils {
public:
    static void Share(const std::string& header, const std::string& subject, const std::string& body);
    static void ShowToast(const std::string& message);
};
