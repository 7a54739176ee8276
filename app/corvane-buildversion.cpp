/*
 * Hands both paths, the debug flag and today's date text to the stamping step and turns the
 * outcome into an exit code: 0 for success, 1 for failure, 2 for too few arguments.
 */
#include <cstdio>
#include <string_view>

#include "common/BuildVersionSettings.h"
#include "devtools/BuildVersionStamp.h"

// Usage: corvane-buildversion <committed settings file> <staged settings file> [--debug]
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <source BuildVersionSettings.json> <staged file> [--debug]\n", argv[0]);
        return 2;
    }
    bool debug = argc > 3 && std::string_view(argv[3]) == "--debug";
    bool ok = BuildVersionStamp::Run(argv[1], argv[2], debug, BuildVersionSettings::TodayDateText());
    return ok ? 0 : 1;
}
