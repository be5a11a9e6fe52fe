// Random use of the real window for a while, from a fixed seed: clicks,
// double clicks, drags, keys, typing, typed numbers and button presses, with
// every file dialog answered or cancelled inside the program's home folder.
// The editor must stay alive and keep answering, its memory must stay
// bounded, and Esc must still end it with exit code 0.
//
//   QV_MONKEY_SECONDS  how long to play (default 60)
//   QV_MONKEY_SEED     the seed (default kDefaultSeed)
//   QV_MONKEY_LOG      a file to keep the list of actions in
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/WindowDefinition.h"
#include "editor/ControlNames.h"
#include "editor/HistoryBudget.h"
#include "ppm/Ppm.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestPictures.h"
#include "tests/window/EditorSession.h"
#include "tests/window/Pixels.h"
#include "tests/window/WindowLayout.h"

namespace qv::test {
namespace {

using Clock = std::chrono::steady_clock;
namespace n = names;

constexpr unsigned kDefaultSeed = 20261212;

// Largest map the monkey types: the window then still fits on the screen
// from where it stands, so it never scrolls and every control stays where
// the window definition puts it. Larger maps scroll the window (tested on
// their own) and would leave the monkey clicking blind.
constexpr int kLargestTypedMapWidth = 940;
constexpr int kLargestTypedMapHeight = 700;

// Peak resident memory allowed over a whole run. The editor runs in about
// 50 MiB; the largest typed map adds a few MiB of surface and file, and the
// undo history may keep up to its ceiling on top. Anything near the bound is
// growth without end.
constexpr long kPeakMemoryBoundKiB = 200L * 1024 + static_cast<long>(kHistoryBudgetCeiling / 1024);

// How long a window may take to answer before the run counts as hung.
constexpr auto kAnswerTimeout = std::chrono::seconds(30);
constexpr auto kProbeEvery = std::chrono::seconds(5);
// How long an action that may open a file dialog waits for it, so that the
// next random input never lands in a dialog still on its way.
constexpr auto kDialogWait = std::chrono::seconds(1);

// The buttons whose click may open a file dialog.
constexpr std::string_view kDialogButtons[] = {n::按钮打开, n::按钮保存, n::按钮另存为, n::按钮A,
                                               n::按钮B,    n::按钮C,    n::按钮D};

long envNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    return std::strtol(text, nullptr, 10);
}

struct Memory {
    long rssKiB = 0;
    long peakKiB = 0;  // VmHWM
};

std::optional<Memory> readMemory(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    if (!in) return std::nullopt;
    Memory m;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("VmRSS:", 0) == 0) m.rssKiB = std::atol(line.c_str() + 6);
        if (line.rfind("VmHWM:", 0) == 0) m.peakKiB = std::atol(line.c_str() + 6);
    }
    return m;
}

// The state and kernel wait channel of a process, for a hang's report.
std::string processState(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string all;
    std::getline(stat, all);
    std::ifstream wchan("/proc/" + std::to_string(pid) + "/wchan");
    std::string channel;
    std::getline(wchan, channel);
    const auto close = all.rfind(')');
    return (close == std::string::npos ? all : all.substr(close + 2, 1)) + " in " + channel;
}

// Where a control stands in the client area now. The map group follows the
// map once the map outgrows its start size, and the window grows with it.
class Layout {
public:
    Layout(int clientWidth, int clientHeight) : width_(clientWidth), height_(clientHeight) {}

    layout::Box box(std::string_view name) const {
        for (const ControlDefinition& d : windowControls()) {
            if (d.name != name) continue;
            const Point parent = parentOrigin(d.parent);
            return {d.name.data(), parent.x + d.left, parent.y + d.top, d.width, d.height};
        }
        return {"?", 0, 0, 1, 1};
    }
    // The map canvas; below its start size the window does not shrink, so
    // its size is then not known and the start size stands in.
    layout::Box map() const {
        return {"画板2", 528, 0, width_ > layout::kStartClientWidth ? width_ - 535 : 514,
                height_ > layout::kStartClientHeight ? height_ - 142 : 514};
    }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    Point parentOrigin(std::string_view parent) const {
        if (parent == n::分组框2)
            return {width_ > layout::kStartClientWidth ? width_ - 295 : 753,
                    height_ > layout::kStartClientHeight ? height_ - 136 : 520};
        for (const ControlDefinition& d : windowControls())
            if (d.name == parent) return {d.left, d.top};
        return {0, 0};
    }

    int width_;
    int height_;
};

struct Tally {
    long actions = 0;
    long clicks = 0;
    long doubleClicks = 0;
    long drags = 0;
    long keys = 0;
    long texts = 0;
    long numbers = 0;
    long buttons = 0;
    long mapSizes = 0;
    long dialogsAnswered = 0;
    long dialogsCancelled = 0;
    long probes = 0;
};

class Monkey {
public:
    Monkey(EditorSession& session, unsigned seed, std::string home)
        : session_(session), random_(seed), home_(std::move(home)) {}

    // One random action; false with `failure` set when the editor crashed
    // or stopped answering.
    bool step(std::string& failure) {
        const Layout now = layout();
        const int pick = uniform(0, 99);
        bool mayOpenDialog = false;
        if (pick < 25)
            mayOpenDialog = click(now);
        else if (pick < 28)
            mayOpenDialog = doubleClick(now);
        else if (pick < 48)
            drag(now);
        else if (pick < 63)
            mayOpenDialog = key();
        else if (pick < 68)
            text();
        else if (pick < 75)
            number(now);
        else if (pick < 97)
            mayOpenDialog = button(now);
        else
            mapSize(now);
        ++tally_.actions;
        if (!alive(failure)) return false;
        if (mayOpenDialog) waitUntil([&] { return !session_.otherWindows().empty(); }, kDialogWait);
        sampleMemory();
        if (!settleWindows(failure)) return false;
        if (Clock::now() - lastProbe_ >= kProbeEvery) return probe(failure);
        return true;
    }

    // The first dialog answered with a file of the home folder: later
    // dialogs start there, so nothing the monkey confirms lands elsewhere.
    bool start(std::string& failure) {
        // Once the window is painted, 标签6's text included.
        const layout::Box label = Layout(0, 0).box(n::标签6);
        labelAtUnit32_ = labelBlock(session_.clientShotWhen([&](const Surface& s) {
            return s.at(520, 100) != 0 && countPixels(s, label.x, label.y, label.width, label.height, isDark) > 0;
        }));
        log("start: choose slot A's file");
        session_.click(layout().box(n::按钮A).centre());
        if (!session_.answerFileDialog(home_ + "/small.bmp")) {
            failure = "the first file dialog did not come or go";
            return false;
        }
        lastProbe_ = Clock::now();
        return alive(failure) && probe(failure);
    }

    // Closes what is open, then Esc must end the program with 0.
    void finish() {
        std::string failure;
        ASSERT_TRUE(settleWindows(failure)) << failure << recentActions();
        sampleMemory();
        session_.focusWindow(session_.windowId());
        log("Esc");
        session_.key("Escape");
        const auto code = session_.waitForExit(20s);
        ASSERT_TRUE(code.has_value()) << "Esc did not end the program" << recentActions();
        EXPECT_EQ(*code, 0) << recentActions();
    }

    const Tally& tally() const { return tally_; }
    const Memory& peak() const { return peak_; }
    long lowestRssKiB() const { return lowestRss_; }
    long lastRssKiB() const { return lastRss_; }

    std::string recentActions() const {
        std::ostringstream out;
        out << "\n--- the last actions:\n";
        const std::size_t from = log_.size() > 40 ? log_.size() - 40 : 0;
        for (std::size_t i = from; i < log_.size(); ++i) out << "  " << log_[i] << "\n";
        return out.str();
    }
    void writeLog(const std::string& path) const {
        std::ofstream out(path);
        for (const std::string& line : log_) out << line << "\n";
    }

private:
    int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool chance(int percent) { return uniform(0, 99) < percent; }

    Layout layout() {
        const WindowGeometry g = session_.geometry();
        origin_ = {g.x, g.y};
        return Layout(g.width, g.height);
    }

    // A point of the box that lies on the screen (a window grown past the
    // screen's edge has parts no pointer can reach).
    Point inside(const layout::Box& b) {
        const int right = std::min(b.x + b.width, 1920 - origin_.x) - 1;
        const int bottom = std::min(b.y + b.height, 1080 - origin_.y) - 1;
        return {uniform(b.x, std::max(b.x, right)), uniform(b.y, std::max(b.y, bottom))};
    }
    layout::Box anyCanvas(const Layout& now) {
        switch (uniform(0, 2)) {
            case 0: return now.box(n::画板1);
            case 1: return now.map();
            default: return now.box(n::画板4);
        }
    }
    layout::Box client(const Layout& now) { return {"client", 0, 0, now.width(), now.height()}; }

    void log(const std::string& line) {
        const auto seconds = std::chrono::duration<double>(Clock::now() - started_).count();
        std::ostringstream out;
        out.precision(2);
        out << std::fixed << seconds << "s " << line;
        log_.push_back(out.str());
    }
    static std::string at(Point p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

    static bool opensDialog(const Layout& now, Point p) {
        return std::any_of(std::begin(kDialogButtons), std::end(kDialogButtons), [&](std::string_view name) {
            const layout::Box b = now.box(name);
            return p.x >= b.x && p.y >= b.y && p.x < b.x + b.width && p.y < b.y + b.height;
        });
    }

    bool click(const Layout& now) {
        const Point p = inside(chance(50) ? anyCanvas(now) : client(now));
        log("click " + at(p));
        session_.click(p);
        ++tally_.clicks;
        return opensDialog(now, p);
    }

    bool doubleClick(const Layout& now) {
        const Point p = inside(chance(70) ? anyCanvas(now) : client(now));
        log("double click " + at(p));
        const Point s = origin_ + p;
        session_.xdotool(
            {"mousemove", std::to_string(s.x), std::to_string(s.y), "click", "--repeat", "2", "--delay", "40", "1"});
        ++tally_.doubleClicks;
        return opensDialog(now, p);
    }

    // Drags start on a canvas: a drag that starts on selected text would
    // carry it into another box, where the monkey's numbers could join into
    // a huge map size.
    void drag(const Layout& now) {
        const layout::Box from = anyCanvas(now);
        const Point a = inside(from);
        const Point b = inside(chance(60) ? from : client(now));
        log("drag " + at(a) + " to " + at(b));
        session_.drag(a, b);
        ++tally_.drags;
    }

    // No Esc (it ends the program), no digits and no paste or context menu
    // (they could make a huge map size).
    // True for Space, which clicks the button with the focus.
    bool key() {
        static const char* const kKeys[] = {"Tab",    "shift+Tab", "space",  "space",  "Return",     "BackSpace",
                                            "Delete", "Left",      "Right",  "Up",     "Down",       "Home",
                                            "End",    "ctrl+a",    "ctrl+z", "ctrl+y", "shift+Left", "minus",
                                            "a",      "q",         "F1",     "ctrl+s", "alt+o",      "KP_Enter"};
        const std::string k = kKeys[uniform(0, static_cast<int>(std::size(kKeys)) - 1)];
        log("key " + k);
        session_.key(k);
        ++tally_.keys;
        return k == "space";
    }

    // Letters and signs only: no digit, no '.' or '/' that could lead a
    // dialog out of the home folder.
    void text() {
        static const std::string kCharacters = "abcdefghijxyzABCXYZ -_+=,;:!?";
        std::string typed;
        for (int i = uniform(1, 8); i > 0; --i)
            typed += kCharacters[static_cast<std::size_t>(uniform(0, static_cast<int>(kCharacters.size()) - 1))];
        log("type \"" + typed + "\"");
        session_.typeText(typed);
        ++tally_.texts;
    }

    std::string mapNumber(int largest) {
        switch (uniform(0, 9)) {
            case 0: return "0";
            case 1: return "-" + std::to_string(uniform(1, 50));
            case 2: return std::to_string(uniform(1, 40));
            default: return std::to_string(uniform(41, largest));
        }
    }
    // The unit boxes take two characters: "-9" to "99".
    std::string unitNumber() {
        switch (uniform(0, 9)) {
            case 0: return "0";
            case 1: return "-" + std::to_string(uniform(1, 9));
            default: return std::to_string(uniform(1, 99));
        }
    }

    // A number replaces what a box holds: the box is clicked, all of it
    // selected and the number typed over it.
    void typeInto(const Layout& now, std::string_view box, const std::string& value) {
        const Point p = now.box(box).centre();
        log("number " + value + " into " + std::string(box));
        session_.click(p);
        session_.key("ctrl+a");
        if (value.empty())
            session_.key("BackSpace");
        else
            session_.typeText(value);
    }

    void number(const Layout& now) {
        switch (uniform(0, 3)) {
            case 0: typeInto(now, n::编辑框素材单位x, unitNumber()); break;
            case 1: typeInto(now, n::编辑框素材单位y, unitNumber()); break;
            case 2: typeInto(now, n::编辑框1, chance(5) ? "" : mapNumber(kLargestTypedMapWidth)); break;
            default: typeInto(now, n::编辑框2, chance(5) ? "" : mapNumber(kLargestTypedMapHeight)); break;
        }
        ++tally_.numbers;
    }

    bool button(const Layout& now) {
        std::vector<std::string_view> buttons;
        for (const ControlDefinition& d : windowControls())
            if (d.kind == ControlKind::Button) buttons.push_back(d.name);
        const std::string_view name =
            buttons[static_cast<std::size_t>(uniform(0, static_cast<int>(buttons.size()) - 1))];
        const Point p = now.box(name).centre();
        log("button " + std::string(name) + " " + at(p));
        session_.click(p);
        ++tally_.buttons;
        return opensDialog(now, p);
    }

    void mapSize(const Layout& now) {
        log("map size");
        session_.click(now.box(n::按钮设置分辨率).centre());
        typeInto(now, n::编辑框1, mapNumber(kLargestTypedMapWidth));
        typeInto(now, n::编辑框2, mapNumber(kLargestTypedMapHeight));
        session_.click(now.box(n::按钮确定).centre());
        ++tally_.mapSizes;
    }

    bool alive(std::string& failure) {
        if (session_.running()) return true;
        const auto code = session_.waitForExit(0ms);
        failure = "the editor ended (exit code " + (code ? std::to_string(*code) : std::string("?")) +
                  "; a signal shows as -1)";
        return false;
    }

    void sampleMemory() {
        const auto m = readMemory(session_.pid());
        if (!m) return;
        peak_.rssKiB = std::max(peak_.rssKiB, m->rssKiB);
        peak_.peakKiB = std::max(peak_.peakKiB, m->peakKiB);
        lowestRss_ = lowestRss_ == 0 ? m->rssKiB : std::min(lowestRss_, m->rssKiB);
        lastRss_ = m->rssKiB;
    }

    // A path of the home folder for a file dialog: pictures, things that are
    // no picture, a folder, a name without extension, a missing folder.
    std::string answerPath() {
        static const char* const kNames[] = {"small.bmp", "tiles.bmp",   "map1.bmp",    "map2.bmp", "map2.bmp",
                                             "empty.bmp", "junk.bmp",    "cut.bmp",     "sub",      "sub/inner.bmp",
                                             "noext",     "missing.bmp", "nosuch/x.bmp"};
        return home_ + "/" + kNames[uniform(0, static_cast<int>(std::size(kNames)) - 1)];
    }

    // Answers or cancels whatever the last action opened (file dialogs, the
    // questions and warnings over them) until only the main window is left.
    bool settleWindows(std::string& failure) {
        std::vector<std::string> others = session_.otherWindows();
        const auto deadline = Clock::now() + 2 * kAnswerTimeout;
        bool answered = false;
        while (!others.empty()) {
            if (!alive(failure)) return false;
            if (Clock::now() > deadline) {
                failure = "windows stay open:";
                for (const std::string& id : others) failure += " \"" + session_.windowName(id) + "\"";
                failure += "; the editor is " + processState(session_.pid());
                return false;
            }
            // Keys go to a window over the main one, never to the main window:
            // there Esc would end the program.
            std::string focus = session_.focusedWindow();
            if (std::find(others.begin(), others.end(), focus) == others.end()) {
                session_.focusWindow(others.back());
                focus = session_.focusedWindow();
                if (std::find(others.begin(), others.end(), focus) == others.end()) {
                    std::this_thread::sleep_for(100ms);
                    others = session_.otherWindows();
                    continue;
                }
            }
            const std::string title = session_.windowName(focus);
            if (!answered && others.size() == 1 && chance(65)) {
                const std::string path = answerPath();
                log(std::string("dialog \"").append(title).append("\": ").append(path));
                session_.key("ctrl+a");
                session_.typeText(path);
                session_.key("Return");
                answered = true;
                ++tally_.dialogsAnswered;
            } else {
                log("dialog \"" + title + "\": Esc");
                session_.key("Escape");
                ++tally_.dialogsCancelled;
            }
            const std::vector<std::string> before = others;
            waitUntil([&] { return (others = session_.otherWindows()) != before; }, 3s);
        }
        return true;
    }

    Surface labelBlock(const Surface& shot) {
        const layout::Box b = Layout(0, 0).box(n::标签6);
        return crop(shot, b.x, b.y, b.width, b.height);
    }

    // Presses the button until 标签6 shows 32*32 (or, for 16*16, no longer
    // does), answering any dialog that came in between; false after the
    // timeout.
    bool pressUntilShown(std::string_view button, bool unit32, std::string& failure) {
        const auto deadline = Clock::now() + kAnswerTimeout;
        while (Clock::now() < deadline) {
            if (!settleWindows(failure)) return false;
            session_.click(layout().box(button).centre());
            const auto shown = [&](const Surface& s) {
                return (labelBlock(s).pixels == labelAtUnit32_.pixels) == unit32 || !session_.otherWindows().empty();
            };
            const Surface shot = session_.clientShotWhen(
                shown, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()));
            if ((labelBlock(shot).pixels == labelAtUnit32_.pixels) == unit32) return true;
            if (!alive(failure)) return false;
        }
        failure = "no answer to " + std::string(button) + " within 30 s; the editor is " + processState(session_.pid());
        return false;
    }

    // 标签6 shows the tile unit: pressing 16*16 and then 32*32 must show each
    // in turn, or the editor no longer answers its window.
    bool probe(std::string& failure) {
        lastProbe_ = Clock::now();
        ++tally_.probes;
        log("probe");
        return pressUntilShown(n::按钮16, false, failure) && pressUntilShown(n::按钮32, true, failure);
    }

    EditorSession& session_;
    std::mt19937 random_;
    std::string home_;
    Point origin_;
    Surface labelAtUnit32_;
    Tally tally_;
    Memory peak_;
    long lowestRss_ = 0;
    long lastRss_ = 0;
    std::vector<std::string> log_;
    Clock::time_point started_ = Clock::now();
    Clock::time_point lastProbe_ = Clock::now();
};

// The screen as a PPM file, to see what a failed run left.
Bytes screenPicture(EditorSession& session) {
    const Surface screen = session.screenshot();
    Picture picture;
    picture.width = screen.width;
    picture.height = screen.height;
    for (const std::uint32_t pixel : screen.pixels)
        for (const int shift : {16, 8, 0}) picture.rgb.push_back(static_cast<std::uint8_t>(pixel >> shift));
    return writePpm(picture);
}

// Files the dialogs are answered with, in the program's home folder.
void fillHome(const std::string& home) {
    putFile(home + "/small.bmp", makeBmp(40, 30));
    putFile(home + "/tiles.bmp", makeBmp(700, 500));
    putFile(home + "/empty.bmp", Bytes{});
    putFile(home + "/junk.bmp", std::string(1000, '\x5a'));
    const Bytes whole = makeBmp(64, 64);
    putFile(home + "/cut.bmp", Bytes(whole.begin(), whole.begin() + 200));
    ::mkdir((home + "/sub").c_str(), 0700);
}

TEST(Monkey, RandomUseNeitherCrashesNorHangsNorGrows) {
    const long seconds = envNumber("QV_MONKEY_SECONDS", 60);
    const auto seed = static_cast<unsigned>(envNumber("QV_MONKEY_SEED", kDefaultSeed));

    EditorSession session;
    const std::string home = session.file("home");
    fillHome(home);
    Monkey monkey(session, seed, home);

    std::string failure;
    ASSERT_TRUE(monkey.start(failure)) << failure << monkey.recentActions();
    const auto until = Clock::now() + std::chrono::seconds(seconds);
    const auto began = Clock::now();
    while (Clock::now() < until)
        if (!monkey.step(failure)) break;
    const double played = std::chrono::duration<double>(Clock::now() - began).count();
    if (const char* logFile = std::getenv("QV_MONKEY_LOG")) {
        monkey.writeLog(logFile);
        if (!failure.empty()) putFile(std::string(logFile) + ".ppm", screenPicture(session));
    }
    ASSERT_TRUE(failure.empty()) << failure << " (seed " << seed << ")" << monkey.recentActions();

    const Memory& peak = monkey.peak();
    EXPECT_LE(peak.peakKiB, kPeakMemoryBoundKiB) << "peak resident memory";
    monkey.finish();

    const Tally& t = monkey.tally();
    std::cout << "monkey: seed " << seed << ", " << static_cast<long>(played) << " s, " << t.actions << " actions ("
              << t.clicks << " clicks, " << t.doubleClicks << " double clicks, " << t.drags << " drags, " << t.keys
              << " keys, " << t.texts << " texts, " << t.numbers << " numbers, " << t.buttons << " buttons, "
              << t.mapSizes << " map sizes), dialogs " << t.dialogsAnswered << " answered / " << t.dialogsCancelled
              << " cancelled, " << t.probes << " probes; VmHWM " << peak.peakKiB / 1024 << " MiB, VmRSS lowest "
              << monkey.lowestRssKiB() / 1024 << " / highest " << peak.rssKiB / 1024 << " / last "
              << monkey.lastRssKiB() / 1024 << " MiB\n";
}

}  // namespace
}  // namespace qv::test
