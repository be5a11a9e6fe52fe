/*
 * Runs the editor for one test and drives it from outside. The constructor starts the X server,
 * then openbox if asked, then the program, in an environment kept inside the test's folder, and
 * finds the main window by its exact title. Input becomes xdotool argument lists, with `moveTo`
 * tracking the pointer in `pointer_` so `--sync` is used only for real moves. Screenshots come
 * from ImageMagick's `import` as PPM, and `clientShot` cuts out the rectangle that `xwininfo`
 * reports. Every wait polls until a condition holds or a deadline passes.
 */
#include "tests/window/EditorSession.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "ppm/Ppm.h"

namespace qv::test {
namespace {

using Clock = std::chrono::steady_clock;

// Reads the whole file and keeps only its last `bytes` characters; a 5000-byte log asked for 4000
// loses its first 1000, and a shorter text comes back whole.
std::string tail(const std::string& path, std::size_t bytes) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    const std::string text = all.str();
    return text.size() > bytes ? text.substr(text.size() - bytes) : text;
}

// The program's language is the suite's LANG (CTest runs the suite once in
// Chinese and once in English); without one, the C locale's.
std::string sessionLanguage() {
    // An empty LANG counts as unset, so the program never starts with an empty LANG.
    const char* lang = std::getenv("LANG");
    return lang && *lang ? lang : "C.UTF-8";
}

// Splits on any whitespace; xdotool prints one window id per line, so this yields the ids in
// order.
std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string w; in >> w;) result.push_back(w);
    return result;
}

}  // namespace

// The condition is checked before the deadline, so a zero timeout still asks once, and a condition
// that turns true exactly at the deadline still returns true. Polls every 50 ms.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        if (done()) return true;
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(50ms);
    }
}

// Order matters here: the server must exist before the environment is built, because DISPLAY comes
// from `server_->display()`.
EditorSession::EditorSession(const SessionOptions& options) : options_(options) {
    xLog_ = folder_.file("xvfb.log");
    programLog_ = folder_.file("quorvane.log");
    server_ = std::make_unique<XServer>(xLog_, options_.screenWidth, options_.screenHeight);

    // The program's settings, caches and dialog history stay in the test's
    // folder.
    const std::string home = folder_.file("home");
    const std::string runtime = folder_.file("runtime");
    ::mkdir(home.c_str(), 0700);
    ::mkdir(runtime.c_str(), 0700);
    environment_ = environmentWith({{"DISPLAY", server_->display()},
                                    {"HOME", home},
                                    {"XDG_CONFIG_HOME", home + "/.config"},
                                    {"XDG_CACHE_HOME", home + "/.cache"},
                                    {"XDG_DATA_HOME", home + "/.local/share"},
                                    {"XDG_RUNTIME_DIR", runtime},
                                    {"QT_QPA_PLATFORM", "xcb"},
                                    {"LANG", sessionLanguage()}});
    // LANG alone names the language.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) environment_.erase(name);
    // Scaling, DPI and style variables from the caller's desktop are dropped so the window's
    // pixels match the layout the tests expect; the scale can then come only from the options.
    for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR",
                             "QT_ENABLE_HIGHDPI_SCALING", "QT_FONT_DPI", "QT_STYLE_OVERRIDE", "XAUTHORITY"})
        environment_.erase(name);
    // The only way a scale reaches the program; empty `scale` leaves Qt at its own default.
    if (!options_.scale.empty()) environment_["QT_SCALE_FACTOR"] = options_.scale;

    // The window manager must be ready before the program starts, so the program's window is
    // managed from its first map.
    if (options_.windowManager) {
        // Its settings are the defaults but one: no animation of minimising
        // and restoring, which takes the pointer for a while after the
        // window is back, so that a click at once would be lost.
        const std::string config = folder_.file("openbox.xml");
        putFile(config,
                "<?xml version=\"1.0\"?>\n<openbox_config xmlns=\"http://openbox.org/3.4/rc\">\n"
                "<theme><animateIconify>no</animateIconify></theme>\n</openbox_config>\n");
        windowManager_ =
            std::make_unique<ChildProcess>(std::vector<std::string>{"openbox", "--sm-disable", "--config-file", config},
                                           environment_, folder_.file("wm.log"));
        // It is ready once it has claimed the screen.
        const bool ready = waitUntil(
            [&] {
                // The root window gets `_NET_SUPPORTING_WM_CHECK` once a window manager has
                // claimed the screen; `xprop` prints "window id" then. Each check may take up to 5
                // s, all of them together up to 15 s.
                return runCommand({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, environment_, 5s)
                           .output.find("window id") != std::string::npos;
            },
            15s);
        // The logs are printed here because a throwing constructor never runs the destructor,
        // which would otherwise print them.
        if (!ready) {
            dumpLogsOnFailure();
            throw std::runtime_error("the window manager did not start within 15 s");
        }
    }

    // The program gets the same environment as the window manager, so both use the same display.
    program_ = std::make_unique<ChildProcess>(std::vector<std::string>{QV_EDITOR_PATH}, environment_, programLog_);

    // `--sync` makes xdotool itself wait for a match; the anchors make the title match exactly, so
    // a dialog's title containing the word does not count.
    const CommandResult found = xdotool({"search", "--sync", "--onlyvisible", "--name", "^Quorvane$"}, 20s);
    const auto ids = words(found.output);
    if (found.timedOut || ids.empty()) {
        dumpLogsOnFailure();
        throw std::runtime_error("the main window did not appear within 20 s");
    }
    // With several matches the first listed is taken.
    window_ = ids.front();

    // Where the server put the pointer, so that moveTo knows a move from a
    // non-move.
    Point at;
    // If the output does not parse, `pointer_` stays empty and the first move is sent without
    // `--sync`.
    if (std::sscanf(xdotool({"getmouselocation"}).output.c_str(), "x:%d y:%d", &at.x, &at.y) == 2) pointer_ = at;
}

// The explicit resets end the program first, then the window manager, then the server, whatever
// order the members are declared in, so no client outlives its display.
EditorSession::~EditorSession() {
    if (::testing::Test::HasFailure()) dumpLogsOnFailure();
    program_.reset();
    windowManager_.reset();
    server_.reset();
}

void EditorSession::dumpLogsOnFailure() {
    std::cerr << "--- quorvane output (tail)\n"
              << tail(programLog_, 4000) << "--- Xvfb output (tail)\n"
              << tail(xLog_, 2000) << "---\n";
}

CommandResult EditorSession::xdotool(const std::vector<std::string>& args, std::chrono::milliseconds timeout) {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return runCommand(argv, environment_, timeout);
}

// Only four fields of `xwininfo`'s "Name: value" lines are kept; a field that is absent, for
// example when the command fails, stays 0.
WindowGeometry EditorSession::geometryOf(const std::string& windowId) {
    // xwininfo's absolute position is the client area's also inside a window
    // manager's frame (xdotool counts the frame's offset twice there).
    const CommandResult r = runCommand({"xwininfo", "-id", windowId}, environment_, 10s);
    WindowGeometry g;
    std::istringstream in(r.output);
    for (std::string line; std::getline(in, line);) {
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string name = line.substr(0, colon);
        // `xwininfo` indents its lines, so leading spaces are stripped before the name is
        // compared.
        name.erase(0, name.find_first_not_of(' '));
        const int value = std::atoi(line.c_str() + colon + 1);
        if (name == "Absolute upper-left X") g.x = value;
        if (name == "Absolute upper-left Y") g.y = value;
        if (name == "Width") g.width = value;
        if (name == "Height") g.height = value;
    }
    return g;
}

std::vector<std::string> EditorSession::moveTo(Point screen) {
    std::vector<std::string> words{"mousemove"};
    // Without a known start, no wait: the move may be none.
    if (pointer_ && (pointer_->x != screen.x || pointer_->y != screen.y)) words.push_back("--sync");
    words.push_back(std::to_string(screen.x));
    words.push_back(std::to_string(screen.y));
    pointer_ = screen;
    return words;
}

void EditorSession::click(Point p) { clickEach({p}); }

void EditorSession::clickEach(const std::vector<Point>& points) {
    // The origin is read once, so every point of the batch uses the same window position.
    const Point origin = clientOrigin();
    std::vector<std::string> args;
    for (const Point& p : points) {
        for (const std::string& w : moveTo(origin + p)) args.push_back(w);
        // A pause after each click, so that clicks at different places
        // are never taken for a double click.
        for (const char* w : {"click", "1", "sleep", "0.02"}) args.push_back(w);
    }
    // All clicks go in one xdotool run, with room for long batches of map presses.
    xdotool(args, 30s);
}

void EditorSession::drag(Point from, Point to, int button) {
    const Point o = clientOrigin();
    const Point a = o + from, b = o + to;
    const std::string buttonText = std::to_string(button);
    // A pause between the steps, as a hand makes, so each press, move and
    // release reaches the program as its own event.
    std::vector<std::string> args = moveTo(a);
    for (const std::string& w : {std::string("sleep"), std::string("0.05"), std::string("mousedown"), buttonText,
                                 std::string("sleep"), std::string("0.05")})
        args.push_back(w);
    // The stop at the midpoint (integer division) gives the program a move event while the button
    // is held; a drag from (40, 10) to (100, 70) passes through (70, 40).
    for (const std::string& w : moveTo({(a.x + b.x) / 2, (a.y + b.y) / 2})) args.push_back(w);
    args.push_back("sleep");
    args.push_back("0.05");
    for (const std::string& w : moveTo(b)) args.push_back(w);
    for (const std::string& w : {std::string("sleep"), std::string("0.05"), std::string("mouseup"), buttonText})
        args.push_back(w);
    xdotool(args);
}

void EditorSession::wheel(Point p, int button, int clicks) {
    std::vector<std::string> args = moveTo(clientOrigin() + p);
    // One wheel step per click, 4 ms apart; `clicks` sets how many.
    for (const std::string& w : {std::string("click"), std::string("--repeat"), std::to_string(clicks),
                                 std::string("--delay"), std::string("4"), std::to_string(button)})
        args.push_back(w);
    xdotool(args, 60s);
}

// `--` ends xdotool's options, so a text starting with a dash is typed, not parsed; 15 ms between
// keys.
void EditorSession::typeText(const std::string& text) { xdotool({"type", "--delay", "15", "--", text}, 30s); }

void EditorSession::key(const std::string& keys) { xdotool({"key", "--delay", "30", keys}); }

void EditorSession::focusWindow(const std::string& id) { xdotool({"windowfocus", "--sync", id}); }

std::string EditorSession::focusedWindow() {
    const auto ids = words(xdotool({"getwindowfocus"}).output);
    return ids.empty() ? std::string() : ids.front();
}

Surface EditorSession::screenshot() {
    // `-depth 8` keeps the PPM at one byte per channel for `readPpm`; a failed read throws with
    // the command's error output.
    const CommandResult r = runCommand({"import", "-window", "root", "-depth", "8", "ppm:-"}, environment_, 30s);
    const auto* data = reinterpret_cast<const std::uint8_t*>(r.output.data());
    auto picture = readPpm(std::span<const std::uint8_t>(data, r.output.size()));
    if (!picture) throw std::runtime_error("no screenshot: " + r.errors);
    return std::move(*picture);
}

Surface EditorSession::clientShot() {
    const WindowGeometry g = geometry();
    const Surface screen = screenshot();
    Surface client(g.width, g.height, 0);
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
            const int sx = g.x + x, sy = g.y + y;
            // Pixels of the client rectangle that lie off the screen stay 0; a window at x = -10
            // gets ten black columns on its left.
            if (sx >= 0 && sy >= 0 && sx < screen.width && sy < screen.height) client.row(y)[x] = screen.at(sx, sy);
        }
    return client;
}

Surface EditorSession::clientShotWhen(const std::function<bool(const Surface&)>& done,
                                      std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        Surface shot = clientShot();
        // `done` is checked before the deadline, so the call always returns a shot, and the last
        // one even when `done` never held. Polls every 100 ms.
        if (done(shot) || Clock::now() >= deadline) return shot;
        std::this_thread::sleep_for(100ms);
    }
}

std::vector<std::string> EditorSession::visibleWindows() {
    // The pattern "." matches any non-empty title, so windows with no name are left out of every
    // window search.
    return words(xdotool({"search", "--onlyvisible", "--name", "."}).output);
}

std::vector<std::string> EditorSession::otherWindows() {
    std::vector<std::string> others;
    for (const std::string& id : visibleWindows())
        if (id != window_) others.push_back(id);
    return others;
}

std::string EditorSession::windowName(const std::string& id) {
    std::string name = xdotool({"getwindowname", id}).output;
    while (!name.empty() && name.back() == '\n') name.pop_back();
    return name;
}

std::string EditorSession::waitForDialog(std::chrono::milliseconds timeout) {
    return waitForNewWindow({window_}, timeout);
}

std::string EditorSession::waitForNewWindow(const std::vector<std::string>& known, std::chrono::milliseconds timeout) {
    std::string found;
    waitUntil(
        [&] {
            for (const std::string& id : visibleWindows())
                if (std::find(known.begin(), known.end(), id) == known.end()) found = id;
            return !found.empty();
        },
        timeout);
    return found;
}

// Also true at once for a window that was never shown.
bool EditorSession::waitForWindowGone(const std::string& id, std::chrono::milliseconds timeout) {
    return waitUntil(
        [&] {
            for (const std::string& shown : visibleWindows())
                if (shown == id) return false;
            return true;
        },
        timeout);
}

bool EditorSession::answerFileDialog(const std::string& path) {
    // Any shown window other than the main window counts as the dialog.
    const std::string dialog = waitForDialog();
    if (dialog.empty()) return false;
    // The dialog takes the focus, and its file-name box has it; keys sent
    // before the focus arrives would be lost. Then replace what the box
    // holds.
    if (!waitUntil([&] { return focusedWindow() == dialog; }, 5s)) return false;
    // Selects the whole file-name box so the typed path replaces what it held.
    key("ctrl+a");
    typeText(path);
    key("Return");
    return waitForWindowGone(dialog);
}

void EditorSession::minimiseAndRestore() {
    // With a window manager the request goes through it; without one, unmapping and mapping again
    // does the same to the window.
    if (options_.windowManager) {
        xdotool({"windowminimize", "--sync", window_});
        xdotool({"windowactivate", "--sync", window_});
    } else {
        xdotool({"windowunmap", "--sync", window_});
        xdotool({"windowmap", "--sync", window_});
    }
}

std::optional<int> EditorSession::waitForExit(std::chrono::milliseconds timeout) {
    return program_->waitForExit(timeout);
}

}  // namespace qv::test
