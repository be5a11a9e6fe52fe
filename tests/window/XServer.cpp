/*
 * Starts Xvfb as a child process and waits until it reports, through -displayfd, the display
 * number it chose. It then checks that the server's local socket exists. The write end of a pipe
 * goes to the child and is closed here. The read end is read one byte at a time until a newline,
 * the end of input or the deadline. Any failure throws with the log file named.
 */
#include "tests/window/XServer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

namespace qv::test {

XServer::XServer(const std::string& logFile, int screenWidth, int screenHeight, std::chrono::milliseconds timeout) {
    int ready[2];
    if (::pipe2(ready, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    server_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"Xvfb", "-screen", "0",
                                 std::to_string(screenWidth) + "x" + std::to_string(screenHeight) + "x24", "-nolisten",
                                 "tcp", "-noreset", "-displayfd", std::to_string(ready[1])},
        environmentWith({}), logFile, ready[1]);
    ::close(ready[1]);

    // The server writes its display number once it accepts connections.
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) break;
        pollfd fd{ready[0], POLLIN, 0};
        // A timeout or an interrupted poll loops back, and the remaining time is recomputed before
        // waiting again.
        if (::poll(&fd, 1, static_cast<int>(left)) <= 0) continue;
        char c = 0;
        // If the server exits or the read fails, waiting stops with whatever digits have arrived.
        if (::read(ready[0], &c, 1) != 1) break;
        if (c == '\n') break;
        number.push_back(c);
    }
    ::close(ready[0]);
    // An empty number, for example after the deadline passed, or one with any non-digit such as
    // "12x" throws; "12" gives ":12".
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos)
        throw std::runtime_error("the X server did not start (see " + logFile + ")");
    display_ = ":" + number;

    struct stat socket {};
    // A reported number without its socket under /tmp/.X11-unix is treated as a failed start.
    if (::stat(("/tmp/.X11-unix/X" + number).c_str(), &socket) != 0)
        throw std::runtime_error("the X server reported " + display_ + " but has no socket");
}

}  // namespace qv::test
