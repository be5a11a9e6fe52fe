#pragma once
// Which display platform the editor asks Qt for. Centring the window and
// delivering a release to the canvas under the pointer need window positions
// that Wayland does not give out, so on a Wayland session with an X display
// (XWayland) the editor goes through X. A platform the user chose stays, and
// with no X display, or one that cannot be reached, it runs natively.
#include <string>

namespace qv {

// The platforms to ask for, in Qt's order of trial ("xcb;wayland"), or empty
// to leave the choice to Qt. The arguments are the values of QT_QPA_PLATFORM
// and DISPLAY (null when unset).
std::string chosenDisplayPlatform(const char* qpaPlatform, const char* display);

// Applies the choice to this process's environment, before Qt starts.
void chooseDisplayPlatform();

}  // namespace qv
