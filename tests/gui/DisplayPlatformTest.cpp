// The display platform asked for at start: X through XWayland whenever an X
// display is there and the user chose nothing (Wayland if it cannot be
// reached); otherwise Qt's own choice.
#include <gtest/gtest.h>

#include "app/DisplayPlatform.h"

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
        {"", ":1", "xcb;wayland"},       // an empty choice is no choice
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.qpaPlatform ? c.qpaPlatform : "(unset)") + " / " + (c.display ? c.display : "(unset)"));
        EXPECT_EQ(chosenDisplayPlatform(c.qpaPlatform, c.display), c.expected);
    }
}

}  // namespace
}  // namespace qv::test
