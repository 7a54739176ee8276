/*
 * Returns the version macro the build must define; without it compilation stops.
 */
#include "engine/core/AppInfo.h"

#ifndef CORVANE_APP_VERSION
#error "CORVANE_APP_VERSION must be defined by the build (the project version)"
#endif

namespace engine {

std::string_view AppInfo::Version() { return CORVANE_APP_VERSION; }

}  // namespace engine
