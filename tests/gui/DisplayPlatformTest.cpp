// The display platform asked for at start: X through XWayland whenever an X
// display is there and the user chose nothing (Wayland if it cannot be
// reached); otherwise Qt's own choice.
#include <gtest/gtest.h>

#include "app/DisplayPlatform.h"
#include "app/StartupMessages.h"

namespace qv::test {
namespace {

TEST(DisplayPlatformTest, XWhenThereIsAnXDisplayAndNoChoice) {
    struct Case {
        const char* qpaPlatform;
        const char* display;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, ":0", "xcb;wayland"},  // Wayland or X session with an X display
        {nullptr, nullptr, ""},          // Wayland only: native
        {nullptr, "", ""},               // an empty DISPLAY is no display
        {"wayland", ":0", ""},           // the user's choice stays
        {"offscreen", nullptr, ""},
        {"", ":1", "xcb;wayland"},  // an empty choice is no choice
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.qpaPlatform ? c.qpaPlatform : "(unset)") + " / " +
                     (c.display ? c.display : "(unset)"));
        EXPECT_EQ(chosenDisplayPlatform(c.qpaPlatform, c.display), c.expected);
    }
}

// A start that fell back from X to Wayland says nothing of X's failure; a
// start that failed, or ran on its first choice, keeps every message.
TEST(DisplayPlatformTest, OnlyAFailedFirstPlatformsMessagesAreDroppedAfterAFallback) {
    struct Case {
        const char* category;
        const char* first;
        const char* loaded;
        bool dropped;
    };
    const Case cases[] = {
        {"qt.qpa.xcb", "xcb", "wayland", true},       // "could not connect to display"
        {"qt.qpa.plugin", "xcb", "wayland", true},    // "Could not load the Qt platform plugin"
        {"qt.qpa.wayland", "xcb", "wayland", false},  // the platform that runs speaks
        {"default", "xcb", "wayland", false},        {"qt.qpa.xcb", "xcb", "xcb", false},  // no fallback
        {"qt.qpa.plugin", "", "xcb", false},                                               // nothing was asked for
        {"qt.qpa.plugin", "xcb", "", false},                                               // nothing loaded
    };
    for (const Case& c : cases)
        EXPECT_EQ(isFallbackNoise(c.category, c.first, c.loaded), c.dropped)
            << c.category << " " << c.first << " -> " << c.loaded;
}

}  // namespace
}  // namespace qv::test
