// Tileset slots and the map size, through the real window.
#include <gtest/gtest.h>

#include "picture/PictureFiles.h"
#include "picturewriters/PngWriter.h"
#include "tests/window/EditorSteps.h"
#include "tests/window/WindowLayout.h"

namespace qv::test {
namespace {

using namespace layout;

TEST(Slots, AChosenPictureLoadsIntoTheTilesetCanvas) {
    EditorSession session;
    const Surface start = session.clientShotWhen(
        [](const Surface& s) { return s.at(kTilesetArea.x, kTilesetArea.y) == defaultTileset().at(0, 0); });
    const std::uint32_t face = start.at(520, 100);

    // A small picture of the test's own, no pixel of it white or face-coloured.
    Surface picture(40, 30, 0);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            picture.row(y)[x] = rgbPixel(static_cast<std::uint8_t>(x * 6), static_cast<std::uint8_t>(y * 8), 90);
    const std::string path = session.file("tiles.bmp");
    putFile(path, encodeBmp24(picture));

    // The lower A chooses the slot's file; that loads nothing yet.
    session.click(kChooseSlotA.centre());
    ASSERT_TRUE(session.answerFileDialog(path)) << "the slot's open dialog";
    const Surface& tileset = defaultTileset();
    EXPECT_EQ(differences(session.clientShot(), kTilesetArea, crop(tileset, 0, 0, kTilesetSize, kTilesetSize)), "")
        << "choosing a slot's file changed the tileset canvas";

    // The upper A loads it: the picture at the top left, button face beyond.
    session.click(kLoadSlotA.centre());
    Surface expected(kTilesetSize, kTilesetSize, face);
    stamp(expected, picture, 0, 0);
    const Surface shot = shotShowing(session, kTilesetArea, expected);
    EXPECT_EQ(differences(shot, kTilesetArea, expected), "");

    // Brushes now come from the loaded picture.
    session.drag(onTileset(5, 5), onTileset(40, 20));
    const Surface brush = crop(expected, 0, 0, 64, 32);
    EXPECT_EQ(differences(shotShowing(session, kBrushArea, brush), kBrushArea, brush), "");
}

// A PNG tileset with alpha: its mostly transparent pixels show white and stay
// out of a stamp, its other pixels keep their colour, whatever their alpha.
TEST(Slots, APngTilesetsTransparentPixelsStayOutOfStamps) {
    EditorSession session;
    const Surface start = session.clientShotWhen(
        [](const Surface& s) { return s.at(kTilesetArea.x, kTilesetArea.y) == defaultTileset().at(0, 0); });
    const std::uint32_t face = start.at(520, 100);

    // Cell 0 is opaque red. Cell 1 is blue, with a checkerboard of 4 x 4
    // squares whose alpha is below 128 (0 or 127); the rest has 128 or 255.
    const auto transparent = [](int x, int y) { return x >= 32 && ((x - 32) / 4 + y / 4) % 2 == 0; };
    const auto red = rgbPixel(200, 40, 40);
    const auto blue = [](int y) { return rgbPixel(20, static_cast<std::uint8_t>(60 + 4 * y), 200); };
    writers::PngLayout layout;
    layout.width = 64;
    layout.height = 32;
    layout.colourType = 6;
    const Bytes png = writers::writePng(layout, [&](int x, int y, int c) -> std::uint16_t {
        if (c == 3) return transparent(x, y) ? (x % 2 ? 127 : 0) : (x % 2 ? 128 : 255);
        const std::uint32_t colour = x < 32 ? red : blue(y);
        return (colour >> (16 - 8 * c)) & 0xFF;
    });
    const std::string path = session.file("tiles.png");
    putFile(path, png);

    session.click(kChooseSlotA.centre());
    ASSERT_TRUE(session.answerFileDialog(path)) << "the slot's open dialog";
    session.click(kLoadSlotA.centre());
    Surface tileset(kTilesetSize, kTilesetSize, face);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            tileset.row(y)[x] = x < 32 ? red : transparent(x, y) ? rgbPixel(255, 255, 255) : blue(y);
    EXPECT_EQ(differences(shotShowing(session, kTilesetArea, tileset), kTilesetArea, tileset), "")
        << "the tileset: transparent pixels white, the others their own colour";

    // Red on map cell (0, 0), then cell 1 over it: red shows through.
    session.drag(onTileset(5, 5), onTileset(5, 5));
    pressMap(session, {{5, 5}});
    session.drag(onTileset(40, 5), onTileset(40, 5));
    pressMap(session, {{5, 5}});
    Surface map(kMapSize, kMapSize, face);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) map.row(y)[x] = transparent(x + 32, y) ? red : blue(y);
    EXPECT_EQ(differences(shotShowing(session, kMapArea, map), kMapArea, map), "")
        << "the stamp left the transparent pixels out";
}

// On a 1600 x 1200 screen the centred window reaches past the right edge once
// it has the layout's size: it has it all the same.
class MapSize : public ::testing::TestWithParam<bool> {};

TEST_P(MapSize, EightHundredBySixHundredGrowsTheWindowAndSavesAsThatSize) {
    EditorSession session({.screenWidth = 1600, .screenHeight = 1200, .scale = {}, .windowManager = GetParam()});
    const Surface start = session.clientShotWhen([](const Surface& s) { return s.at(520, 100) != 0; });
    const std::uint32_t face = start.at(520, 100);
    const std::uint32_t border = start.at(0, 0);

    const Surface brush = takeTilesetBrush(session, {1, 0}, {3, 2});
    pressMap(session, {{70, 40}});

    session.click(kSetMapSize.centre());
    session.click(kMapWidthBox.centre());
    session.typeText("800");
    session.click(kMapHeightBox.centre());
    session.typeText("600");
    session.click(kApplyMapSize.centre());

    // Outer 1353 x 783 by the frame rule: a client area of 1337 x 744.
    WindowGeometry g;
    EXPECT_TRUE(waitUntil([&] {
        g = session.geometry();
        return g.width == 1337 && g.height == 744;
    })) << "client "
        << g.width << " x " << g.height;

    // The map keeps its stamp and is plain beyond it; its border has moved
    // out to the new size, and no scroll bar stands over either.
    Surface map(800, 600, face);
    stampAtCellOf(map, brush, {70, 40});
    Surface shot = shotShowing(session, kMapArea, map);
    EXPECT_EQ(differences(shot, kMapArea, map), "") << "the 800 x 600 map";
    EXPECT_EQ(differences(shot, {kMapArea.x + 800, 0}, Surface(1, 602, border)), "") << "the map's right border";
    EXPECT_EQ(differences(shot, {kMapArea.x - 1, 601}, Surface(802, 1, border)), "") << "the map's bottom border";
    // The brush canvas moved down with the map: top 528 + (602 - 514).
    EXPECT_EQ(differences(shot, {528, 616}, brush), "") << "the brush canvas at its new place";

    // The window shows the button face out to its new size, as far as the
    // screen shows it, and nothing beyond.
    const Surface screen = session.screenshot();
    g = session.geometry();
    for (const Point corner :
         {Point{g.x + 1336, g.y + 743}, Point{g.x + 1337, g.y + 743}, Point{g.x + 1336, g.y + 744}}) {
        if (corner.x >= screen.width || corner.y >= screen.height) continue;
        const bool inside = corner.x < g.x + 1337 && corner.y < g.y + 744;
        EXPECT_EQ(screen.at(corner.x, corner.y) == face, inside) << corner.x << "," << corner.y;
    }

    // 另存为 moved with its group box by (1042 - 752, 608 - 520).
    const std::string path = session.file("large.bmp");
    session.click(kSaveAs.centre() + Point{1042 - 752, 608 - 520});
    ASSERT_TRUE(session.answerFileDialog(path)) << "the save dialog";
    const std::size_t size = 54 + 2400 * 600;
    Bytes saved;
    ASSERT_TRUE(waitUntil([&] {
        saved = fileBytes(path);
        return saved.size() == size;
    })) << "the file has "
        << saved.size() << " bytes";
    EXPECT_EQ(Bytes(saved.begin(), saved.begin() + 54), bmpHeader(800, 600));
    EXPECT_EQ(differences(bmpPixels(saved, 800, 600), {0, 0}, map), "") << "the file's pixels";
}

// The largest column x in the block whose pixels from `top` to `bottom` are
// all `colour`, or -1; the same for rows.
int lastColumnOf(const Surface& shot, std::uint32_t colour, int top, int bottom) {
    for (int x = shot.width - 1; x >= 0; --x)
        if (countPixels(shot, x, top, 1, bottom - top, [&](std::uint32_t p) { return p == colour; }) == bottom - top)
            return x;
    return -1;
}
int lastRowOf(const Surface& shot, std::uint32_t colour, int left, int right) {
    for (int y = shot.height - 1; y >= 0; --y)
        if (countPixels(shot, left, y, right - left, 1, [&](std::uint32_t p) { return p == colour; }) == right - left)
            return y;
    return -1;
}

TEST_P(MapSize, AMapLargerThanTheScreenScrollsToEveryCorner) {
    EditorSession session({.screenWidth = 1600, .screenHeight = 1200, .scale = {}, .windowManager = GetParam()});
    const Surface start = session.clientShotWhen([](const Surface& s) { return s.at(520, 100) != 0; });
    const std::uint32_t border = start.at(0, 0);

    const Surface grass = takeTilesetBrush(session, {0, 0}, {0, 0});
    session.click(kSetMapSize.centre());
    session.click(kMapWidthBox.centre());
    session.typeText("16384");
    session.click(kMapHeightBox.centre());
    session.typeText("16384");
    session.click(kApplyMapSize.centre());

    // Held to the screen: its client area grows (from 1049 x 656) but
    // stays on the screen, scroll bars included.
    WindowGeometry g;
    EXPECT_TRUE(waitUntil([&] {
        g = session.geometry();
        return g.width > 1200 && g.height > 900;
    })) << "client "
        << g.width << " x " << g.height;
    EXPECT_LE(g.x + g.width, 1600);
    EXPECT_LE(g.y + g.height, 1200);

    // Turns enough to reach either end of the content.
    const Point middle{700, 500};
    constexpr int kTurns = 400;
    // Presses the map's corner pixel (mapX, mapY) (0 or 16383) at client
    // point `at`, and sees the brush stamped in that corner's cell.
    auto pressCorner = [&](const char* name, Point at, bool right, bool bottom) {
        SCOPED_TRACE(name);
        session.click(at);
        const Point cell{right ? at.x - 31 : at.x, bottom ? at.y - 31 : at.y};
        const Surface shot = shotShowing(session, cell, grass);
        EXPECT_EQ(differences(shot, cell, grass), "");
    };

    pressCorner("top left", kMapArea, false, false);

    // To the right end: the map's right border is the last full black
    // column of its top rows.
    session.wheel(middle, 7, kTurns);
    Surface shot = session.clientShotWhen([&](const Surface& s) { return lastColumnOf(s, border, 2, 400) > 1000; });
    const int rightBorder = lastColumnOf(shot, border, 2, 400);
    ASSERT_GT(rightBorder, 1000);
    pressCorner("top right", {rightBorder - 1, kMapArea.y}, true, false);

    // Down to the bottom end: the bottom border is the last full black row
    // left of the right border.
    session.wheel(middle, 5, kTurns);
    shot = session.clientShotWhen(
        [&](const Surface& s) { return lastRowOf(s, border, rightBorder - 400, rightBorder) > 700; });
    const int bottomBorder = lastRowOf(shot, border, rightBorder - 400, rightBorder);
    ASSERT_GT(bottomBorder, 700);
    pressCorner("bottom right", {rightBorder - 1, bottomBorder - 1}, true, true);

    // Back to the left end: the map's left edge stands where it started.
    session.wheel(middle, 6, kTurns);
    shot = session.clientShotWhen([&](const Surface& s) { return s.at(kMapArea.x - 1, bottomBorder - 5) == border; });
    pressCorner("bottom left", {kMapArea.x, bottomBorder - 1}, false, true);
}

INSTANTIATE_TEST_SUITE_P(, MapSize, ::testing::Values(false, true),
                         [](const auto& testCase) { return testCase.param ? "WindowManager" : "BareX"; });

}  // namespace
}  // namespace qv::test
