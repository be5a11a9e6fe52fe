/*
 * Puts a borderless, override-redirect xmessage window over an exact screen rectangle, then takes
 * it away again. The window is found by its geometry string in the root window's child list from
 * xwininfo. The constructor waits until that window is viewable, and remove kills the program and
 * waits until the geometry is no longer listed.
 */
#include "tests/window/CoverWindow.h"

#include <stdexcept>

namespace qv::test {

CoverWindow::CoverWindow(EditorSession& session, WindowGeometry area) : session_(session) {
    // For example, a 200 x 100 area at (30, 40) becomes "200x100+30+40".
    geometry_ = std::to_string(area.width) + "x" + std::to_string(area.height) + "+" + std::to_string(area.x) + "+" +
                std::to_string(area.y);
    // A border width of 0 makes the window cover exactly the area. A single-space message keeps
    // xmessage from needing real text.
    program_ = std::make_unique<ChildProcess>(std::vector<std::string>{"xmessage", "-xrm", "*overrideRedirect: true",
                                                                       "-bw", "0", "-geometry", geometry_, " "},
                                              session_.environment(), session_.file("cover.log"));
    if (!waitUntil([&] { return viewable(); })) throw std::runtime_error("no covering window at " + geometry_);
}

CoverWindow::~CoverWindow() { remove(); }

void CoverWindow::remove() {
    if (!program_) return;
    // Resetting runs ChildProcess's destructor, which kills the program's group. program_ is then
    // null, so a later remove or the destructor does nothing.
    program_.reset();
    // The wait's result is not checked, so remove returns even if the window is still listed.
    waitUntil([&] { return windowId().empty(); });
}

std::string CoverWindow::windowId() {
    // Its window has no name to search by; it is the top-level window of
    // that geometry.
    const CommandResult r = runCommand({"xwininfo", "-root", "-children"}, session_.environment(), 5s);
    // The spaces on both sides keep "200x100+30+40" from matching inside "200x100+30+400".
    const auto at = r.output.find(" " + geometry_ + " ");
    if (at == std::string::npos) return {};
    // On the first line rfind gives npos, and adding 1 wraps that to 0, the start of the output.
    const auto lineStart = r.output.rfind('\n', at) + 1;
    const auto idStart = r.output.find("0x", lineStart);
    // The id must come before the geometry on the same line, otherwise no id is taken.
    if (idStart == std::string::npos || idStart > at) return {};
    // The id runs from "0x" up to the next space.
    return r.output.substr(idStart, r.output.find(' ', idStart) - idStart);
}

bool CoverWindow::viewable() {
    const std::string id = windowId();
    if (id.empty()) return false;
    const CommandResult r = runCommand({"xwininfo", "-id", id}, session_.environment(), 5s);
    return r.output.find("IsViewable") != std::string::npos;
}

}  // namespace qv::test
