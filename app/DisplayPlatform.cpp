/*
 * Sets QT_QPA_PLATFORM to try xcb, then wayland, only when it is unset and an X display is named.
 */
#include "app/DisplayPlatform.h"

#include <cstdlib>

namespace qv {
namespace {

// An empty value counts as unset, for both variables.
bool isSet(const char* value) { return value && *value; }

}  // namespace

std::string chosenDisplayPlatform(const char* qpaPlatform, const char* display) {
    if (isSet(qpaPlatform) || !isSet(display)) return {};
    return "xcb;wayland";
}

void chooseDisplayPlatform() {
    const std::string platform = chosenDisplayPlatform(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"));
    if (!platform.empty()) setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
}

}  // namespace qv
