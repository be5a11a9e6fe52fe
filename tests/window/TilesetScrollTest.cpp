// The tileset canvas scrolls over the built-in tileset (20 x 44 cells) by
// whole cells: the wheel, Shift+wheel, a horizontal wheel and a middle-button
// drag, through the real window. Brushes come from what it shows, and back
// at the top it shows exactly what it showed at start.
#include <gtest/gtest.h>

#include "picture/PictureFiles.h"
#include "tests/window/EditorSteps.h"
#include "tests/window/WindowLayout.h"

namespace qv::test {
namespace {

using namespace layout;

// The drawing area as it should look with the view's origin at (left, top).
Surface tilesetFrom(int left, int top) { return crop(defaultTileset(), left, top, kTilesetSize, kTilesetSize); }

// A client shot once the tileset shows the view from (left, top); the test
// fails, naming the view, when it does not.
Surface expectView(EditorSession& session, int left, int top) {
    const Surface expected = tilesetFrom(left, top);
    Surface shot = shotShowing(session, kTilesetArea, expected);
    EXPECT_EQ(differences(shot, kTilesetArea, expected), "") << "the view from " << left << "," << top;
    return shot;
}

// The tileset canvas with its border, as a shot shows it.
Surface tilesetWithBorder(const Surface& shot) { return crop(shot, 0, 0, kTilesetSize + 2, kTilesetSize + 2); }

TEST(TilesetScroll, TheWheelAndAMiddleDragBringEveryRowWithinReach) {
    EditorSession session;
    const Surface start = session.clientShotWhen(
        [](const Surface& s) { return s.at(kTilesetArea.x, kTilesetArea.y) == defaultTileset().at(0, 0); });
    const std::uint32_t face = start.at(520, 100);
    const Point middle = onTileset(256, 256);

    // Down 20 notches: row 20 of the tileset at the top.
    session.wheel(middle, 5, 20);
    expectView(session, 0, 640);

    // A brush taken there is the tileset's cells (2, 20) to (3, 21), and
    // stamps them.
    session.drag(onTileset(80, 16), onTileset(100, 40));
    const Surface brush = crop(defaultTileset(), 64, 640, 64, 64);
    EXPECT_EQ(differences(shotShowing(session, kBrushArea, brush), kBrushArea, brush), "") << "the brush";
    pressMap(session, {{70, 40}});
    Surface map(kMapSize, kMapSize, face);
    stampAtCellOf(map, brush, {70, 40});
    EXPECT_EQ(differences(shotShowing(session, kMapArea, map), kMapArea, map), "") << "the map";

    // Shift turns the wheel sideways; a horizontal wheel goes back. Past
    // the right end (4 cells) it stops.
    session.xdotool({"keydown", "shift"});
    session.wheel(middle, 5, 2);
    session.xdotool({"keyup", "shift"});
    expectView(session, 64, 640);
    session.wheel(middle, 7, 9);
    expectView(session, 128, 640);
    session.wheel(middle, 6, 4);
    expectView(session, 0, 640);

    // A middle drag 10 cells down pulls the picture down with it; the
    // pointer may leave the canvas.
    session.drag(onTileset(300, 100), onTileset(300, 420), 2);
    expectView(session, 0, 320);
    session.drag(onTileset(300, 500), onTileset(700, 10), 2);
    expectView(session, 0, 800);
    // To the bottom: row 43, the last, at the bottom of the canvas.
    session.wheel(middle, 5, 30);
    expectView(session, 0, 896);

    // The wheel over the map leaves the tileset alone.
    session.wheel(onMap(200, 200), 4, 5);
    expectView(session, 0, 896);

    // Back up past the top: the tileset canvas is what it was at start.
    session.wheel(middle, 4, 40);
    const Surface back = expectView(session, 0, 0);
    EXPECT_EQ(differences(back, {0, 0}, tilesetWithBorder(start)), "") << "the start screen's tileset canvas";
}

TEST(TilesetScroll, ATilesetOfTheCanvasSizeDoesNotMove) {
    EditorSession session;
    session.clientShotWhen(
        [](const Surface& s) { return s.at(kTilesetArea.x, kTilesetArea.y) == defaultTileset().at(0, 0); });
    const Point middle = onTileset(256, 256);
    session.wheel(middle, 5, 3);  // loading starts the new picture at its top-left all the same
    expectView(session, 0, 96);

    const Surface picture = crop(defaultTileset(), 128, 896, kTilesetSize, kTilesetSize);
    const std::string path = session.file("fits.bmp");
    putFile(path, encodeBmp24(picture));
    session.click(kChooseSlotA.centre());
    ASSERT_TRUE(session.answerFileDialog(path)) << "the slot's open dialog";
    session.click(kLoadSlotA.centre());
    Surface shot = shotShowing(session, kTilesetArea, picture);
    ASSERT_EQ(differences(shot, kTilesetArea, picture), "") << "the loaded picture";
    const Surface loaded = tilesetWithBorder(shot);

    session.wheel(middle, 5, 5);
    session.wheel(middle, 7, 5);
    session.drag(onTileset(400, 400), onTileset(10, 10), 2);
    session.wheel(middle, 4, 2);
    // Give a move time to show before looking.
    shot = session.clientShotWhen([&](const Surface& s) { return !differences(s, {0, 0}, loaded).empty(); }, 2s);
    EXPECT_EQ(differences(shot, {0, 0}, loaded), "");
}

}  // namespace
}  // namespace qv::test
