// The palette keeps no drawing surface: it forgets exactly what the X server
// has repainted (uncovered, mapped again), and nothing else. Each case fills
// the palette with stamps, lets something happen to the window, then takes
// the palette back as the brush to show what it still holds.
#include <functional>

#include <gtest/gtest.h>

#include "tests/window/CoverWindow.h"
#include "tests/window/EditorSteps.h"
#include "tests/window/WindowLayout.h"

namespace qv::test {
namespace {

using namespace layout;

bool overlaps(const WindowGeometry& a, const WindowGeometry& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// A client rectangle of the main window on the screen.
WindowGeometry onScreen(EditorSession& session, int x, int y, int width, int height) {
    const Point o = session.clientOrigin();
    return {o.x + x, o.y + y, width, height};
}

struct RepaintCase {
    const char* name;
    std::function<void(EditorSession&)> happen;
    // Palette client pixels that show the background afterwards.
    int lostLeft, lostTop, lostWidth, lostHeight;
};

const RepaintCase kRepaintCases[] = {
    {"an open dialog cancelled, never over the palette",
     [](EditorSession& session) {
         session.click(kOpen.centre());
         const std::string dialog = session.waitForDialog();
         ASSERT_FALSE(dialog.empty());
         WindowGeometry around = session.geometryOf(dialog);
         // Room for a window manager's frame.
         around = {around.x - 40, around.y - 40, around.width + 80, around.height + 80};
         ASSERT_FALSE(
             overlaps(around, onScreen(session, kPaletteArea.x, kPaletteArea.y, kPaletteWidth, kPaletteHeight)))
             << "the dialog stands over the palette";
         ASSERT_TRUE(waitUntil([&] { return session.focusedWindow() == dialog; }, 5s));
         session.key("Escape");
         ASSERT_TRUE(session.waitForWindowGone(dialog));
     },
     0, 0, 0, 0},
    {"another window over the map canvas only",
     [](EditorSession& session) { CoverWindow cover(session, onScreen(session, kMapArea.x + 100, 100, 300, 300)); }, 0,
     0, 0, 0},
    {"another window over the left half of the palette",
     [](EditorSession& session) {
         // From the window's left edge to palette column 127, beyond its
         // top and bottom borders.
         CoverWindow cover(session,
                           onScreen(session, 0, kPaletteArea.y - 10, kPaletteArea.x + 128, kPaletteHeight + 20));
     },
     0, 0, 128, kPaletteHeight},
    {"the window minimised and restored", [](EditorSession& session) { session.minimiseAndRestore(); }, 0, 0,
     kPaletteWidth, kPaletteHeight},
};

class PaletteRepaint : public ::testing::TestWithParam<bool> {};

TEST_P(PaletteRepaint, ForgetsOnlyWhatThePlatformRepaints) {
    EditorSession session({.scale = {}, .windowManager = GetParam()});
    const Surface first = session.clientShotWhen([](const Surface& s) { return s.at(520, 100) != 0; });
    const std::uint32_t background = first.at(kPaletteArea.x + 100, kPaletteArea.y + 30);

    // Grass three cells wide, no white in it: stamped on both rows at
    // columns 0, 3 and 6, it covers the whole palette.
    Surface filled(kPaletteWidth, kPaletteHeight, background);
    std::vector<Point> presses;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 8; column += 3) presses.push_back(onPalette(column * 32 + 5, row * 32 + 5));

    for (const RepaintCase& c : kRepaintCases) {
        SCOPED_TRACE(c.name);
        session.click(kDrawMode.centre());
        const Surface grass = takeTilesetBrush(session, {0, 0}, {2, 0});
        ASSERT_EQ(countPixels(grass, 0, 0, 96, 32, [](std::uint32_t p) { return p == kWhite; }), 0);
        session.clickEach(presses);
        for (const Point& p : presses)
            stamp(filled, grass, (p.x - kPaletteArea.x) / 32 * 32, (p.y - kPaletteArea.y) / 32 * 32);
        ASSERT_EQ(differences(shotShowing(session, kPaletteArea, filled), kPaletteArea, filled), "")
            << "the palette before";

        c.happen(session);
        if (::testing::Test::HasFatalFailure()) return;

        // Cells (0, 0) to (6, 1) taken back: the brush canvas then stands
        // clear of the group box to its right.
        Surface expected = filled;
        for (int y = c.lostTop; y < c.lostTop + c.lostHeight; ++y)
            for (int x = c.lostLeft; x < c.lostLeft + c.lostWidth; ++x) expected.row(y)[x] = background;
        expected = crop(expected, 0, 0, 224, 64);
        session.click(kTakeMode.centre());
        session.drag(onPalette(5, 5), onPalette(6 * 32 + 16, 48));
        EXPECT_EQ(differences(shotShowing(session, kBrushArea, expected), kBrushArea, expected), "")
            << "the brush taken back from the palette";
    }
}

INSTANTIATE_TEST_SUITE_P(, PaletteRepaint, ::testing::Values(false, true),
                         [](const auto& testCase) { return testCase.param ? "WindowManager" : "BareX"; });

}  // namespace
}  // namespace qv::test
