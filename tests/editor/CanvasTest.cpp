/*
 * Tests Canvas, which keeps an outer size and a border and owns a pixel surface the size of the
 * area inside the border. The surface is filled with the background colour, with an optional
 * background picture placed by a picture mode over it. Resizing keeps the drawn pixels that still
 * fit and fills new area from the picture or the background colour, and reports change rectangles
 * and resizes through onChanged and onResized. The last setup flag decides whether the surface
 * survives a repaint from outside. The final tests run in a child process under an address-space
 * limit, to check that a failed allocation leaves the canvas as it was and that growing needs room
 * only for the new surface.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "editor/Canvas.h"
#include "picture/PictureFiles.h"

namespace {

constexpr std::uint32_t kFace = 0xD4D0C8;  // a button-face grey
// Surface pixels carry the opaque flag, so the background reads back as this value.
constexpr std::uint32_t kFacePixel = qv::kOpaque | kFace;

// A 514 outer size with a border of 1 gives the 512 x 512 map surface most tests use; the last
// flag is true, so the surface survives outside repaints.
qv::CanvasSetup mapSetup(std::int32_t outer = 514) { return {outer, outer, 1, kFace, qv::PictureMode::TopLeft, true}; }

// A picture whose every pixel tells its own position.
qv::Surface patterned(std::int32_t w, std::int32_t h) {
    // Red and green carry x and y modulo 256, and blue counts the 256-pixel block plus 1, so
    // positions stay distinct in pictures such as 700 x 600: (300, 10) has blue 2 and (44, 10) has
    // blue 1.
    qv::Surface s(w, h, 0);
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x)
            s.row(y)[x] = qv::rgbPixel(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                       static_cast<std::uint8_t>(x / 256 + 16 * (y / 256) + 1));
    return s;
}

qv::Bytes bmpOf(const qv::Surface& s) { return qv::encodeBmp24(s); }

TEST(Canvas, DrawingAreaIsOuterSizeLessBorder) {
    qv::Canvas map(mapSetup());
    // width reports the outer 514 and clientWidth reports 514 - 2 x 1; with a border of 0 the two
    // are equal.
    EXPECT_EQ(map.width(), 514);
    EXPECT_EQ(map.clientWidth(), 512);
    EXPECT_EQ(map.pixels().width, 512);
    EXPECT_EQ(map.pixels().height, 512);
    EXPECT_EQ(map.pixels().at(511, 511), kFacePixel);

    qv::Canvas brush({32, 32, 0, kFace, qv::PictureMode::Tiled, true});
    EXPECT_EQ(brush.clientWidth(), 32);
    EXPECT_EQ(brush.pixels().width, 32);
}

TEST(Canvas, SizeWritesClampAndKeepAtLeastOnePixelOfSurface) {
    struct SizeCase {
        std::int32_t written;
        std::int32_t outer;
        std::int32_t surface;
    };
    // The outer width is clamped to 0 through 32627, and the surface keeps at least one pixel:
    // writing 2 leaves 2 - 2 = 0 inside, which is raised to 1, and 40000 clamps to 32627, which
    // leaves 32625. The height never changes.
    const SizeCase cases[] = {{802, 802, 800}, {2, 2, 1}, {1, 1, 1}, {0, 0, 1}, {-5, 0, 1}, {40000, 32627, 32625}};
    for (const auto& c : cases) {
        qv::Canvas map(mapSetup());
        map.setWidth(c.written);
        EXPECT_EQ(map.width(), c.outer) << c.written;
        EXPECT_EQ(map.pixels().width, c.surface) << c.written;
        EXPECT_EQ(map.pixels().height, 512) << c.written;
    }
}

TEST(Canvas, ResizeKeepsDrawnPixelsAndShowsBackgroundInNewArea) {
    qv::Canvas map(mapSetup());
    map.pixels().row(10)[500] = qv::rgbPixel(1, 2, 3);
    // Growing to 802 x 602 outer gives an 800 x 600 surface; the new columns and rows start as
    // background.
    map.setWidth(802);
    map.setHeight(602);
    EXPECT_EQ(map.pixels().at(500, 10), qv::rgbPixel(1, 2, 3));
    EXPECT_EQ(map.pixels().at(700, 10), kFacePixel);
    EXPECT_EQ(map.pixels().at(10, 590), kFacePixel);

    // Cut at the right edge, then enlarged again: the cut pixel is gone.
    map.setWidth(300);
    map.setWidth(802);
    EXPECT_EQ(map.pixels().at(500, 10), kFacePixel);
}

// A background picture repaints the whole surface and drops earlier drawing; later growth fills
// new area from the 700 x 600 picture where it reaches, and with background beyond it.
TEST(Canvas, BackgroundPictureReplacesDrawingAndResizeUncoversMoreOfIt) {
    qv::Canvas map(mapSetup());
    map.pixels().row(0)[0] = qv::rgbPixel(9, 9, 9);
    const qv::Surface big = patterned(700, 600);
    map.setBackgroundPicture(bmpOf(big));
    EXPECT_EQ(map.pixels().at(0, 0), big.at(0, 0));  // drawing is gone
    EXPECT_EQ(map.pixels().at(511, 511), big.at(511, 511));

    map.pixels().row(5)[5] = qv::rgbPixel(9, 9, 9);
    map.setWidth(802);
    map.setHeight(802);
    EXPECT_EQ(map.pixels().at(5, 5), qv::rgbPixel(9, 9, 9));  // drawn pixel kept
    EXPECT_EQ(map.pixels().at(650, 100), big.at(650, 100));   // more of the picture
    EXPECT_EQ(map.pixels().at(750, 100), kFacePixel);         // beyond the picture
    EXPECT_EQ(map.pixels().at(100, 650), kFacePixel);
}

TEST(Canvas, SmallerPictureLeavesTheRestInBackgroundColour) {
    qv::Canvas map(mapSetup());
    const qv::Surface small = patterned(100, 50);
    // In TopLeft mode a 100 x 50 picture covers only x 0 through 99 and y 0 through 49.
    map.setBackgroundPicture(bmpOf(small));
    EXPECT_EQ(map.pixels().at(99, 49), small.at(99, 49));
    EXPECT_EQ(map.pixels().at(100, 49), kFacePixel);
    EXPECT_EQ(map.pixels().at(99, 50), kFacePixel);
}

// Bytes that fail to decode clear the drawing and leave no decoded picture; an empty byte string
// does the same.
TEST(Canvas, UndecodableBytesLeaveNoPictureAndBackgroundColour) {
    qv::Canvas map(mapSetup());
    map.pixels().row(3)[3] = qv::rgbPixel(9, 9, 9);
    map.setBackgroundPicture(qv::Bytes{'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'});
    EXPECT_EQ(map.backgroundPictureDecoded(), nullptr);
    EXPECT_EQ(map.pixels().at(3, 3), kFacePixel);

    map.setBackgroundPicture(bmpOf(patterned(4, 4)));
    EXPECT_NE(map.backgroundPictureDecoded(), nullptr);
    map.setBackgroundPicture({});
    EXPECT_EQ(map.backgroundPictureDecoded(), nullptr);
    EXPECT_EQ(map.pixels().at(0, 0), kFacePixel);
}

// The view is the raster model's own: any offset, the grid is the editor's.
TEST(Canvas, TheViewShiftsATopLeftPictureAndLeavesOtherModesAlone) {
    // A 20 x 12 picture is seen through a 10 x 8 area: at view (left, top), pixel (x, y) shows
    // picture pixel (x + left, y + top), or background where that falls outside the picture, as
    // with negative views and with left 40.
    const qv::Surface picture = patterned(20, 12);
    qv::Canvas canvas({10, 8, 0, kFace, qv::PictureMode::TopLeft, true});
    canvas.setBackgroundPicture(bmpOf(picture));
    struct View {
        std::int32_t left, top;
    };
    for (const View v : {View{3, 2}, View{15, 9}, View{-2, -3}, View{0, 0}, View{40, 0}}) {
        canvas.moveView(v.left, v.top);
        for (std::int32_t y = 0; y < 8; ++y)
            for (std::int32_t x = 0; x < 10; ++x) {
                const std::int32_t px = x + v.left, py = y + v.top;
                const bool inside = px >= 0 && py >= 0 && px < 20 && py < 12;
                EXPECT_EQ(canvas.pixels().at(x, y), inside ? picture.at(px, py) : kFacePixel)
                    << "view " << v.left << "," << v.top << " pixel " << x << "," << y;
            }
    }

    // What stays in view moves with the picture, drawn pixels too; what
    // leaves the area is gone.
    canvas.moveView(4, 4);
    canvas.pixels().row(5)[6] = qv::rgbPixel(1, 2, 3);
    canvas.pixels().row(0)[0] = qv::rgbPixel(1, 2, 3);
    // Moving from (4, 4) to (5, 6) shifts content by (-1, -2): the pixel drawn at (6, 5) appears
    // at (5, 3), and the one at (0, 0) goes to (-1, -2) and is lost, so the way back shows picture
    // pixel (4, 4) there.
    canvas.moveView(5, 6);
    EXPECT_EQ(canvas.pixels().at(5, 3), qv::rgbPixel(1, 2, 3));
    canvas.moveView(4, 4);
    EXPECT_EQ(canvas.pixels().at(6, 5), qv::rgbPixel(1, 2, 3));
    EXPECT_EQ(canvas.pixels().at(0, 0), picture.at(4, 4));

    // In Tiled mode moveView leaves every pixel alone.
    qv::Canvas tiled({10, 5, 0, kFace, qv::PictureMode::Tiled, true});
    tiled.setBackgroundPicture(bmpOf(picture));
    const qv::Surface before = tiled.pixels();
    tiled.moveView(4, 4);
    EXPECT_EQ(tiled.pixels().pixels, before.pixels);
}

// Tiled repeats the 3 x 2 picture from the origin: pixel (x, y) is tile pixel (x % 3, y % 2).
TEST(Canvas, TiledAndCentredFitPlacement) {
    const qv::Surface tile = patterned(3, 2);
    qv::Canvas tiled({10, 5, 0, kFace, qv::PictureMode::Tiled, true});
    tiled.setBackgroundPicture(bmpOf(tile));
    for (std::int32_t y = 0; y < 5; ++y)
        for (std::int32_t x = 0; x < 10; ++x)
            EXPECT_EQ(tiled.pixels().at(x, y), tile.at(x % 3, y % 2)) << x << "," << y;

    // A picture that fits is centred at natural size.
    qv::Canvas fit({10, 10, 0, kFace, qv::PictureMode::CentredFit, true});
    // The 3 x 2 picture is centred at left (10 - 3) / 2 = 3 and top (10 - 2) / 2 = 4, so it covers
    // x 3 through 5 and y 4 through 5.
    fit.setBackgroundPicture(bmpOf(tile));
    EXPECT_EQ(fit.pixels().at(3, 4), tile.at(0, 0));
    EXPECT_EQ(fit.pixels().at(5, 5), tile.at(2, 1));
    EXPECT_EQ(fit.pixels().at(2, 4), kFacePixel);

    // A larger one is shrunk by the smaller ratio and centred: 40 x 10 in a
    // 10 x 10 area becomes 10 x 2 at top 4.
    fit.setBackgroundPicture(bmpOf(patterned(40, 10)));
    // The checks only ask whether each row shows background, not which source pixels the shrink
    // kept.
    EXPECT_EQ(fit.pixels().at(0, 3), kFacePixel);
    EXPECT_NE(fit.pixels().at(0, 4), kFacePixel);
    EXPECT_NE(fit.pixels().at(9, 5), kFacePixel);
    EXPECT_EQ(fit.pixels().at(0, 6), kFacePixel);
}

TEST(Canvas, PaletteLosesItsPixelsWhenRepaintedFromOutside) {
    // With the last flag false, repaintedFromOutside resets the palette to background; the map,
    // with the flag true, keeps its pixels.
    qv::Canvas palette({258, 66, 1, kFace, qv::PictureMode::Tiled, false});
    palette.pixels().row(1)[1] = qv::rgbPixel(1, 2, 3);
    palette.repaintedFromOutside();
    EXPECT_EQ(palette.pixels().at(1, 1), kFacePixel);

    qv::Canvas map(mapSetup());
    map.pixels().row(1)[1] = qv::rgbPixel(1, 2, 3);
    map.repaintedFromOutside();  // a surface survives repaints
    EXPECT_EQ(map.pixels().at(1, 1), qv::rgbPixel(1, 2, 3));
}

TEST(Canvas, PaletteLosesOnlyTheRepaintedRectangle) {
    const std::uint32_t drawn = qv::rgbPixel(1, 2, 3);
    struct Case {
        qv::Rect area;
        qv::Rect lost;  // the part of the 256 x 64 area that shows the background
    };
    // The repaint rectangle is cut to the 256 x 64 palette surface: (-50, -50, 60, 60) resets only
    // (0, 0) through (9, 9), and (250, 60, 100, 100) resets only the last 6 columns and 4 rows.
    const Case cases[] = {
        {{10, 5, 20, 30}, {10, 5, 20, 30}},     {{-50, -50, 60, 60}, {0, 0, 10, 10}},  // over the top-left corner
        {{250, 60, 100, 100}, {250, 60, 6, 4}},                                        // over the bottom-right corner
        {{300, 0, 10, 10}, {0, 0, 0, 0}},                                              // beside it
        {{0, 0, 0, 64}, {0, 0, 0, 0}},                                                 // empty
        {{0, 0, 256, 64}, {0, 0, 256, 64}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.area.left << "," << c.area.top << " " << c.area.width << "x"
                                        << c.area.height);
        qv::Canvas palette({258, 66, 1, kFace, qv::PictureMode::Tiled, false});
        // The whole surface is filled with the drawn colour, so any pixel that was reset shows up
        // as background.
        std::fill(palette.pixels().pixels.begin(), palette.pixels().pixels.end(), drawn);
        palette.repaintedFromOutside(c.area);
        int wrong = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 256; ++x) {
                const bool lost = x >= c.lost.left && x < c.lost.left + c.lost.width && y >= c.lost.top &&
                                  y < c.lost.top + c.lost.height;
                if (palette.pixels().at(x, y) != (lost ? kFacePixel : drawn)) ++wrong;
            }
        EXPECT_EQ(wrong, 0);
    }

    qv::Canvas map(mapSetup());
    map.pixels().row(1)[1] = drawn;
    // Even a partial repaint leaves the map's surface untouched.
    map.repaintedFromOutside(qv::Rect{0, 0, 8, 8});
    EXPECT_EQ(map.pixels().at(1, 1), drawn);
}

TEST(Canvas, TellsTheViewWhatChanged) {
    qv::Canvas map(mapSetup());
    std::vector<qv::Rect> changes;
    int resized = 0;
    map.onChanged = [&](const qv::Rect& r) { changes.push_back(r); };
    map.onResized = [&] { ++resized; };
    // Writing the current width fires nothing; a real change fires onResized once and reports a
    // change covering the whole new surface, 100 - 2 = 98 by 512.
    map.setWidth(514);  // same size: nothing happens
    EXPECT_EQ(resized, 0);
    map.setWidth(100);
    EXPECT_EQ(resized, 1);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), (qv::Rect{0, 0, 98, 512}));
}

TEST(Canvas, EveryWayOfResizingKeepsTheOldPixelsAndShowsTheBackgroundElsewhere) {
    // Each pixel checked, for every way the width and the height can change
    // together, over a background picture that uncovers as the map grows.
    struct Change {
        std::int32_t fromW, fromH, toW, toH;
    };
    // The changes pair growing, shrinking or keeping each side. The 55 x 45 picture is larger than
    // the 40 x 30 start and smaller than 70 x 50, so grown area shows partly picture and partly
    // background.
    const Change changes[] = {{40, 30, 70, 50}, {40, 30, 70, 20}, {40, 30, 25, 50}, {40, 30, 25, 20},
                              {40, 30, 40, 50}, {40, 30, 40, 20}, {40, 30, 70, 30}, {40, 30, 1, 1}};
    const qv::Surface picture = patterned(55, 45);
    const auto drawn = [](std::int32_t x, std::int32_t y) { return qv::rgbPixel(200, x, y); };
    for (const Change& c : changes) {
        // With a border of 0 the sizes passed to setSize are the surface sizes themselves.
        qv::Canvas map({c.fromW, c.fromH, 0, kFace, qv::PictureMode::TopLeft, true});
        map.setBackgroundPicture(bmpOf(picture));
        for (std::int32_t y = 0; y < c.fromH; ++y)
            for (std::int32_t x = 0; x < c.fromW; ++x) map.pixels().row(y)[x] = drawn(x, y);
        map.setSize(c.toW, c.toH);
        ASSERT_EQ(map.pixels().width, c.toW);
        ASSERT_EQ(map.pixels().height, c.toH);
        for (std::int32_t y = 0; y < c.toH; ++y)
            for (std::int32_t x = 0; x < c.toW; ++x) {
                // For 40 x 30 growing to 70 x 50: (10, 10) keeps its drawn pixel, (50, 10) shows
                // the picture, and (60, 10) shows background.
                const std::uint32_t expected = x < c.fromW && y < c.fromH ? drawn(x, y)
                                               : x < 55 && y < 45         ? picture.at(x, y)
                                                                          : kFacePixel;
                ASSERT_EQ(map.pixels().at(x, y), expected)
                    << c.fromW << "x" << c.fromH << " -> " << c.toW << "x" << c.toH << " at " << x << "," << y;
            }
    }
}

}  // namespace

#include "tests/support/AddressSpace.h"
#include "tests/support/ForkedCheck.h"

namespace {

using qv::test::kSanitizerReservesAddressSpace;
using qv::test::limitAddressSpaceTo;

TEST(Canvas, ASizeChangeThatRunsOutOfMemoryKeepsTheOldSizeAndPixels) {
    if (kSanitizerReservesAddressSpace)
        GTEST_SKIP() << "the sanitizer reserves more address space than the limit allows";
    // Each failed check returns its own code, so a failure tells which step went wrong; 0 means
    // every check passed.
    EXPECT_TRUE(qv::test::runInChild([] {
        qv::Canvas map(mapSetup());
        map.pixels().row(7)[9] = qv::rgbPixel(1, 2, 3);
        if (!limitAddressSpaceTo(std::size_t{256} << 20)) return 1;
        // 4 GiB of surface: neither side of it may be applied alone.
        map.setSize(32627, 32627);
        if (map.width() != 514 || map.height() != 514) return 2;
        if (map.pixels().width != 512 || map.pixels().height != 512) return 3;
        if (map.pixels().at(9, 7) != qv::rgbPixel(1, 2, 3)) return 4;

        // A size that fits still works afterwards, and keeps the pixel.
        map.setSize(8002, 6002);
        if (map.pixels().width != 8000 || map.pixels().height != 6000) return 5;
        if (map.pixels().at(9, 7) != qv::rgbPixel(1, 2, 3) || map.pixels().at(7999, 5999) != kFacePixel) return 6;
        // Clearing the background picture repaints the whole surface, so the drawn pixel goes too.
        map.setBackgroundPicture({});
        if (map.pixels().at(9, 7) != kFacePixel) return 7;
        return 0;
    }));
}

TEST(Canvas, AResizeNeedsRoomForTheNewSurfaceOnly) {
    // The old surface grows into the new one in place: 250 MiB becoming
    // 312 MiB needs the 62 MiB more, not a second surface beside the first.
    if (kSanitizerReservesAddressSpace)
        GTEST_SKIP() << "the sanitizer reserves more address space than the limit allows";
    EXPECT_TRUE(qv::test::runInChild([] {
        // 8194 x 8002 outer with a border of 1 gives an 8192 x 8000 surface, the 250 MiB the
        // comment above starts from.
        qv::Canvas map({8194, 8002, 1, kFace, qv::PictureMode::TopLeft, true});
        const auto mark = [](std::int32_t x, std::int32_t y) { return qv::rgbPixel(x & 255, y & 255, (x ^ y) & 255); };
        // One marked pixel every 997 rows, at a column that moves with y, samples the old surface
        // without writing all of it before the limit is set.
        for (std::int32_t y = 0; y < 8000; y += 997) map.pixels().row(y)[(y * 7) % 8192] = mark((y * 7) % 8192, y);
        if (!limitAddressSpaceTo(std::size_t{100} << 20)) return 1;
        map.setSize(8194, 10002);
        if (map.pixels().height != 10000) return 2;
        for (std::int32_t y = 0; y < 8000; y += 997)
            if (map.pixels().at((y * 7) % 8192, y) != mark((y * 7) % 8192, y)) return 3;
        // The new bottom-right pixel, in rows added by the resize, must be background.
        if (map.pixels().at(8191, 9999) != kFacePixel) return 4;
        return 0;
    }));
}

}  // namespace
