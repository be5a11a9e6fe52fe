#pragma once
// How the desktop knows the editor: the window icon (the same pixel art as
// the menu entry's) and the desktop file name, by which Wayland compositors
// and docks match the window to its menu entry. Needs the application object.
namespace qv {

inline constexpr const char* kDesktopFileName = "org.quorvane.Quorvane";

void presentAsDesktopApplication();

}  // namespace qv
