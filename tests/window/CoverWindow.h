#pragma once
// Another program's window over part of the screen, as a user drags one over
// the editor: a borderless xmessage that no window manager moves or frames
// (override-redirect), at exactly the given screen rectangle. Taking it away
// makes the X server expose what it covered.
#include <memory>

#include "tests/window/EditorSession.h"

namespace qv::test {

class CoverWindow {
public:
    // Throws when the window does not appear where asked.
    CoverWindow(EditorSession& session, WindowGeometry screenArea);
    ~CoverWindow();
    CoverWindow(const CoverWindow&) = delete;
    CoverWindow& operator=(const CoverWindow&) = delete;

    // Closes it and waits until the server has unmapped it.
    void remove();

private:
    std::string windowId();  // empty when there is none
    bool viewable();

    EditorSession& session_;
    std::string geometry_;  // "WxH+X+Y", as the server lists it
    std::unique_ptr<ChildProcess> program_;
};

}  // namespace qv::test
