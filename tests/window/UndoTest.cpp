// Undo and redo by keys, through the real window.
#include <cstdlib>

#include <gtest/gtest.h>

#include "picture/PictureFiles.h"
#include "tests/window/EditorSteps.h"
#include "tests/window/WindowLayout.h"

namespace qv::test {
namespace {

using namespace layout;

std::uint32_t buttonFace(EditorSession& session) {
    return session.clientShotWhen([](const Surface& s) { return s.at(520, 100) != 0; }).at(520, 100);
}

// Waits for the client area to have this size; false after the timeout.
bool clientSizeBecomes(EditorSession& session, int width, int height) {
    return waitUntil([&] {
        const WindowGeometry g = session.geometry();
        return g.width == width && g.height == height;
    });
}

void typeMapSize(EditorSession& session, const std::string& width, const std::string& height) {
    session.click(kSetMapSize.centre());
    session.click(kMapWidthBox.centre());
    session.typeText(width);
    session.click(kMapHeightBox.centre());
    session.typeText(height);
    session.click(kApplyMapSize.centre());
}

TEST(Undo, StampsAndAResizeGoAndComeBackByKeys) {
    EditorSession session({.screenWidth = 1600, .screenHeight = 1200, .scale = {}, .windowManager = false});
    const std::uint32_t face = buttonFace(session);
    const Surface brush = takeTilesetBrush(session, {1, 0}, {3, 2});

    // Two stamps, the second over part of the first.
    const Surface plain(kMapSize, kMapSize, face);
    Surface first = plain;
    stampAtCellOf(first, brush, {70, 40});
    Surface second = first;
    stampAtCellOf(second, brush, {100, 80});
    pressMap(session, {{70, 40}, {100, 80}});
    ASSERT_EQ(differences(shotShowing(session, kMapArea, second), kMapArea, second), "");

    // 800 x 600: the window grows to a client area of 1337 x 744.
    typeMapSize(session, "800", "600");
    ASSERT_TRUE(clientSizeBecomes(session, 1337, 744));
    Surface large(800, 600, face);
    stamp(large, second, 0, 0);
    ASSERT_EQ(differences(shotShowing(session, kMapArea, large), kMapArea, large), "");

    // Each undo takes one edit back, the window's layout with the size.
    session.key("ctrl+z");
    EXPECT_TRUE(clientSizeBecomes(session, kStartClientWidth, kStartClientHeight)) << "the window shrank back";
    EXPECT_EQ(differences(shotShowing(session, kMapArea, second), kMapArea, second), "") << "both stamps";
    session.key("ctrl+z");
    EXPECT_EQ(differences(shotShowing(session, kMapArea, first), kMapArea, first), "") << "the first stamp";
    session.key("ctrl+z");
    EXPECT_EQ(differences(shotShowing(session, kMapArea, plain), kMapArea, plain), "") << "no stamp";
    session.key("ctrl+z");  // nothing left to undo

    // Both redo keys give the edits back in order.
    session.key("ctrl+shift+z");
    EXPECT_EQ(differences(shotShowing(session, kMapArea, first), kMapArea, first), "") << "redo: the first stamp";
    session.key("ctrl+y");
    EXPECT_EQ(differences(shotShowing(session, kMapArea, second), kMapArea, second), "") << "redo: both stamps";
    session.key("ctrl+y");
    EXPECT_TRUE(clientSizeBecomes(session, 1337, 744)) << "the window grew again";
    const Surface shot = shotShowing(session, kMapArea, large);
    EXPECT_EQ(differences(shot, kMapArea, large), "") << "redo: the large map";
    // The brush canvas follows the map down again: top 528 + (602 - 514).
    EXPECT_EQ(differences(shot, {528, 616}, brush), "") << "the brush canvas at its place below the map";
    if (const char* out = std::getenv("QV_UNDO_SCREENSHOT_OUT")) putFile(out, encodeBmp24(shot));
}

// While an edit box has the focus the keys edit its text; the map, which
// could both undo and redo here, stays as it is.
TEST(Undo, InAnEditBoxTheKeysUndoItsTextAndLeaveTheMap) {
    EditorSession session;
    const std::uint32_t face = buttonFace(session);
    const Surface brush = takeTilesetBrush(session, {1, 0}, {3, 2});
    Surface first(kMapSize, kMapSize, face);
    stampAtCellOf(first, brush, {70, 40});
    pressMap(session, {{70, 40}, {200, 150}});
    session.click(kTakeMode.centre());  // the focus on a button, out of every box
    session.key("ctrl+z");
    ASSERT_EQ(differences(shotShowing(session, kMapArea, first), kMapArea, first), "") << "the second stamp undone";

    // Each box ends with the size typed only when every key edited its text:
    // a Ctrl+Z that did not undo leaves digits before, a redo that did not
    // redo leaves them out.
    session.click(kSetMapSize.centre());
    session.click(kMapWidthBox.centre());
    session.typeText("7");
    session.key("ctrl+z");
    session.typeText("2");
    session.key("ctrl+z");
    session.key("ctrl+shift+z");
    session.typeText("00");
    session.click(kMapHeightBox.centre());
    session.typeText("9");
    session.key("ctrl+z");
    session.typeText("5");
    session.key("ctrl+z");
    session.key("ctrl+y");
    session.typeText("0");
    const Surface shot = session.clientShot();
    EXPECT_EQ(differences(shot, kMapArea, first), "") << "the map was left alone";

    // 200 x 50: the map's border stands right of and below that.
    const std::uint32_t border = shot.at(0, 0);
    session.click(kApplyMapSize.centre());
    const Surface small =
        session.clientShotWhen([&](const Surface& s) { return s.at(kMapArea.x + 200, kMapArea.y + 10) == border; });
    EXPECT_EQ(differences(small, {kMapArea.x + 200, 0}, Surface(1, 52, border)), "") << "the map is 200 wide";
    EXPECT_EQ(differences(small, {kMapArea.x - 1, kMapArea.y + 50}, Surface(202, 1, border)), "")
        << "the map is 50 high";
    EXPECT_EQ(differences(small, kMapArea, crop(first, 0, 0, 200, 50)), "") << "the first stamp, cut";
}

TEST(Undo, AfterOpenTheKeysTakeNothingBackFromBefore) {
    EditorSession session;
    const std::uint32_t face = buttonFace(session);
    const Surface brush = takeTilesetBrush(session, {1, 0}, {3, 2});
    pressMap(session, {{70, 40}});
    Surface first(kMapSize, kMapSize, face);
    stampAtCellOf(first, brush, {70, 40});

    // While the dialog is open the keys belong to it, not to the map.
    session.click(kOpen.centre());
    const std::string dialog = session.waitForDialog();
    ASSERT_FALSE(dialog.empty()) << "the open dialog";
    session.key("ctrl+z");
    session.key("ctrl+z");
    session.key("Escape");
    ASSERT_TRUE(session.waitForWindowGone(dialog));
    session.focusWindow(session.windowId());
    EXPECT_EQ(differences(session.clientShot(), kMapArea, first), "") << "the stamp stayed";

    Surface picture(kMapSize, kMapSize, face);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 300; ++x)
            picture.row(y)[x] = rgbPixel(static_cast<std::uint8_t>(x), 90, static_cast<std::uint8_t>(y));
    const std::string path = session.file("map.bmp");
    putFile(path, encodeBmp24(picture));
    session.click(kOpen.centre());
    ASSERT_TRUE(session.answerFileDialog(path)) << "the open dialog";
    ASSERT_EQ(differences(shotShowing(session, kMapArea, picture), kMapArea, picture), "") << "the opened map";
    session.focusWindow(session.windowId());

    // The keys work, on what came after Open only.
    pressMap(session, {{300, 300}});
    Surface stamped = picture;
    stampAtCellOf(stamped, brush, {300, 300});
    ASSERT_EQ(differences(shotShowing(session, kMapArea, stamped), kMapArea, stamped), "");
    session.click(kTakeMode.centre());
    session.key("ctrl+z");
    EXPECT_EQ(differences(shotShowing(session, kMapArea, picture), kMapArea, picture), "") << "the stamp undone";
    session.key("ctrl+z");
    session.key("ctrl+z");
    // Give an undo that should not happen time to show.
    const Surface shot = session.clientShotWhen([&](const Surface&) { return false; }, 1s);
    EXPECT_EQ(differences(shot, kMapArea, picture), "") << "the opened map stays";
}

}  // namespace
}  // namespace qv::test
