/*
 * Tests the canvas operations that move pixels between canvases and stored pictures. copyRegion
 * copies a clipped rectangle of one canvas into another's top-left, drawPicture stamps a stored
 * picture with an optional transparent colour and reports whether any pixel changed, and
 * takePicture with loadPicture round-trips a canvas through a PictureStore. Every target starts
 * filled with the background colour, so any pixel that differs from it shows a write. Source
 * pixels encode their own position, so a wrong offset shows up as a wrong value and not only as a
 * changed pixel.
 */
#include <gtest/gtest.h>

#include "editor/CanvasOps.h"
#include "picture/PictureFiles.h"

namespace {

constexpr std::uint32_t kFace = 0xD4D0C8;
// Surfaces hold the background colour with the opaque flag ORed in, so checks against surface
// pixels compare with this value and not with kFace.
constexpr std::uint32_t kFacePixel = qv::kOpaque | kFace;
constexpr std::uint32_t kWhitePixel = qv::kOpaque | qv::kWhite;

// Red and green carry x and y cut to 8 bits, which is enough for a 20 x 10 source; blue is fixed
// at 7.
std::uint32_t marker(std::int32_t x, std::int32_t y) {
    return qv::rgbPixel(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7);
}

// A 20 x 10 source (22 x 12 outside) whose pixels tell their position.
qv::Canvas markedSource() {
    // With a border of 1, the 22 x 12 outer size leaves a 20 x 10 drawing surface, which is why
    // the loops stop at 20 and 10.
    qv::Canvas c({22, 12, 1, kFace, qv::PictureMode::TopLeft, true});
    for (std::int32_t y = 0; y < 10; ++y)
        for (std::int32_t x = 0; x < 20; ++x) c.pixels().row(y)[x] = marker(x, y);
    return c;
}

// One row of the clipping table: the rectangle asked for, and whether any target pixel should
// change.
struct CopyCase {
    const char* what;
    std::int32_t left, top, width, height;
    bool copies;
};

TEST(CopyRegion, ClipsToTheSourceAndTarget) {
    // A copy is expected whenever the rectangle meets the source's edges, even with no pixel in
    // common: -10 + 10 = 0 touches the left edge and copies, while -10 + 9 = -1 does not; a left
    // of 20 copies but 21 does not. Zero or negative sizes copy nothing.
    const CopyCase cases[] = {
        {"inside", 2, 3, 5, 4, true},
        {"zero width", 0, 0, 0, 5, false},
        {"negative height", 0, 0, 5, -1, false},
        {"wholly left", -10, 0, 9, 5, false},
        {"touching left edge", -10, 0, 10, 5, true},
        {"wholly above", 0, -6, 5, 5, false},
        {"right of the area", 21, 0, 5, 5, false},
        {"starting at the right edge", 20, 0, 5, 5, true},
        {"below the area", 0, 11, 5, 5, false},
        {"partly right", 16, 2, 8, 3, true},
        {"partly below and left", -2, 8, 6, 5, true},
    };
    const qv::Canvas source = markedSource();
    for (const auto& c : cases) {
        // A fresh target for each case, so pixels from an earlier case cannot pass for a copy.
        qv::Canvas target({30, 30, 0, kFace, qv::PictureMode::Tiled, true});
        copyRegion(source, c.left, c.top, c.width, c.height, target);
        bool changed = false;
        for (std::int32_t y = 0; y < 30; ++y)
            for (std::int32_t x = 0; x < 30; ++x) {
                // Target pixel (x, y) takes source pixel (left + x, top + y): the copy always
                // lands at the target's top-left, whatever the rectangle's origin.
                const std::int32_t sx = c.left + x, sy = c.top + y;
                std::uint32_t expected = kFacePixel;
                // Inside the rectangle a pixel is the source's marker where the source has one,
                // and white where the rectangle reaches past the 20 x 10 source; outside it the
                // background must remain.
                if (c.copies && x < c.width && y < c.height)
                    expected = (sx >= 0 && sx < 20 && sy >= 0 && sy < 10) ? marker(sx, sy) : kWhitePixel;
                ASSERT_EQ(target.pixels().at(x, y), expected) << c.what << " at " << x << "," << y;
                // Records whether anything left the background, so each case is also checked as a
                // whole against its copies flag.
                changed |= target.pixels().at(x, y) != kFacePixel;
            }
        EXPECT_EQ(changed, c.copies) << c.what;
    }
}

TEST(CopyRegion, DropsWhatFallsOutsideTheTarget) {
    const qv::Canvas source = markedSource();
    qv::Canvas target({4, 3, 0, kFace, qv::PictureMode::Tiled, true});
    // The 20 x 20 rectangle is cut to the 4 x 3 target, so target (3, 2) holds source (1 + 3, 1 +
    // 2).
    copyRegion(source, 1, 1, 20, 20, target);
    EXPECT_EQ(target.pixels().at(3, 2), marker(4, 3));
}

// Builds a one-row surface from the given pixels and encodes it as 24-bit BMP bytes, the form
// loadPicture decodes.
qv::Bytes bmpOfRow(std::initializer_list<std::uint32_t> colours) {
    qv::Surface s(static_cast<std::int32_t>(colours.size()), 1, 0);
    std::copy(colours.begin(), colours.end(), s.pixels.begin());
    return qv::encodeBmp24(s);
}

// The transparent colour is matched exactly: white at x = 10 is skipped and the background shows,
// while 255, 255, 254 is drawn.
TEST(DrawPicture, LeavesOutExactlyTheTransparentColour) {
    qv::PictureStore store;
    const qv::PictureNumber n =
        loadPicture(store, bmpOfRow({kWhitePixel, qv::rgbPixel(255, 255, 254), qv::rgbPixel(0, 0, 0)}));
    ASSERT_NE(n, 0u);
    qv::Canvas map({514, 514, 1, kFace, qv::PictureMode::TopLeft, true});
    drawPicture(map, store, n, 10, 20, qv::kWhite);
    EXPECT_EQ(map.pixels().at(10, 20), kFacePixel);
    EXPECT_EQ(map.pixels().at(11, 20), qv::rgbPixel(255, 255, 254));
    EXPECT_EQ(map.pixels().at(12, 20), qv::rgbPixel(0, 0, 0));

    // Without a transparent colour white is drawn too.
    drawPicture(map, store, n, 10, 21, std::nullopt);
    EXPECT_EQ(map.pixels().at(10, 21), kWhitePixel);
}

// The 6 x 6 outer map has a 4 x 4 surface. Drawn at x = -1, the second pixel lands at x = 0 and
// the first is cut; drawn at (3, 3), the first lands at (3, 3) and the second falls past x = 3.
TEST(DrawPicture, ClipsAtEveryEdgeAndIgnoresUnknownNumbers) {
    qv::PictureStore store;
    const qv::PictureNumber n = loadPicture(store, bmpOfRow({qv::rgbPixel(1, 1, 1), qv::rgbPixel(2, 2, 2)}));
    qv::Canvas map({6, 6, 1, kFace, qv::PictureMode::TopLeft, true});
    drawPicture(map, store, n, -1, 0, qv::kWhite);
    drawPicture(map, store, n, 3, 3, qv::kWhite);
    EXPECT_EQ(map.pixels().at(0, 0), qv::rgbPixel(2, 2, 2));
    EXPECT_EQ(map.pixels().at(3, 3), qv::rgbPixel(1, 1, 1));

    const qv::Surface before = map.pixels();
    // Number 0, a number the store never handed out, and a position far off the map must all leave
    // every pixel as it was.
    drawPicture(map, store, 0, 0, 0, qv::kWhite);
    drawPicture(map, store, n + 1, 0, 0, qv::kWhite);
    drawPicture(map, store, n, 100, 100, qv::kWhite);
    EXPECT_EQ(map.pixels().pixels, before.pixels);
}

// What undo needs: the block the picture covers, cut at the canvas's edge,
// copied before the draw; and whether any pixel changed.
TEST(DrawPicture, KeepsTheBlockItDrawsOverAndTellsWhetherItChangedIt) {
    qv::PictureStore store;
    const qv::PictureNumber n =
        loadPicture(store, bmpOfRow({qv::rgbPixel(1, 1, 1), kWhitePixel, qv::rgbPixel(2, 2, 2)}));
    // The 6 x 3 outer size with a border of 1 leaves a 4 x 1 surface, so a 3-pixel picture at x =
    // 2 covers x = 2 and 3, and its last pixel falls off the edge.
    qv::Canvas map({6, 3, 1, kFace, qv::PictureMode::TopLeft, true});
    map.pixels().row(0)[2] = qv::rgbPixel(9, 9, 9);
    map.pixels().row(0)[3] = qv::rgbPixel(8, 8, 8);
    // One slot per picture pixel; the slot past the edge keeps its initial 0, which shows that
    // nothing was recorded for it.
    std::uint32_t overwritten[3] = {0, 0, 0};
    EXPECT_TRUE(drawPicture(map, store, n, 2, 0, qv::kWhite, overwritten));
    EXPECT_EQ(overwritten[0], qv::rgbPixel(9, 9, 9));
    EXPECT_EQ(overwritten[1], qv::rgbPixel(8, 8, 8));  // under the white pixel: kept all the same
    EXPECT_EQ(overwritten[2], 0u) << "beyond the edge";
    EXPECT_EQ(map.pixels().at(3, 0), qv::rgbPixel(8, 8, 8));

    // x = 2 already holds 1, 1, 1 and x = 3 is skipped as white, so nothing changes and the call
    // returns false.
    EXPECT_FALSE(drawPicture(map, store, n, 2, 0, qv::kWhite)) << "the same picture again";
    EXPECT_FALSE(drawPicture(map, store, n, 10, 0, qv::kWhite)) << "off the canvas";
}

// An icon keeps packed RGB triples plus one mask entry per pixel: mask 1 hides the first pixel so
// the background shows, and mask 0 lets 40, 50, 60 through, while neither pixel is white.
TEST(DrawPicture, HonoursAnIconMask) {
    qv::PictureStore store;
    qv::Picture icon;
    icon.kind = qv::PictureKind::Icon;
    icon.width = 2;
    icon.height = 1;
    icon.rgb = {10, 20, 30, 40, 50, 60};
    icon.mask = {1, 0};
    const qv::PictureNumber n = store.add(icon);
    qv::Canvas map({4, 3, 1, kFace, qv::PictureMode::TopLeft, true});
    drawPicture(map, store, n, 0, 0, qv::kWhite);
    EXPECT_EQ(map.pixels().at(0, 0), kFacePixel);
    EXPECT_EQ(map.pixels().at(1, 0), qv::rgbPixel(40, 50, 60));
}

TEST(Snapshot, BrushBeforeAnyCaptureReloadsAsBackgroundSquare) {
    qv::PictureStore store;
    const qv::Canvas brush({32, 32, 0, kFace, qv::PictureMode::Tiled, true});
    const qv::PictureNumber n = loadPicture(store, takePicture(brush));
    ASSERT_NE(n, 0u);
    const qv::Picture& p = *store.find(n);
    EXPECT_EQ(p.width, 32);
    EXPECT_EQ(p.height, 32);
    // rgb holds three bytes per pixel, hence the step of 3.
    for (std::size_t i = 0; i < p.rgb.size(); i += 3) {
        ASSERT_EQ(p.rgb[i], 0xD4);
        ASSERT_EQ(p.rgb[i + 1], 0xD0);
        ASSERT_EQ(p.rgb[i + 2], 0xC8);
    }
}

TEST(Snapshot, RoundTripKeepsEveryPixel) {
    qv::PictureStore store;
    // Odd widths such as 3 and 33 give rows whose byte lengths (9 and 99) are not multiples of 4,
    // which BMP rows are padded to.
    for (const auto& [w, h] : {std::pair{1, 1}, {3, 7}, {10, 10}, {33, 5}}) {
        qv::Canvas c({w, h, 0, kFace, qv::PictureMode::Tiled, true});
        for (std::int32_t y = 0; y < h; ++y)
            for (std::int32_t x = 0; x < w; ++x)
                c.pixels().row(y)[x] = qv::rgbPixel(static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 13),
                                                    static_cast<std::uint8_t>(x ^ y));
        const qv::PictureNumber n = loadPicture(store, takePicture(c));
        ASSERT_NE(n, 0u);
        qv::Canvas copy({w, h, 0, kFace, qv::PictureMode::Tiled, true});
        // With no transparent colour every pixel is drawn, so the copy must equal the original
        // exactly.
        drawPicture(copy, store, n, 0, 0, std::nullopt);
        EXPECT_EQ(copy.pixels().pixels, c.pixels().pixels) << w << "x" << h;
    }
}

// Zero is the failure value: empty bytes and a BMP signature followed by too little data both give
// 0 and add nothing to the store.
TEST(LoadPicture, GivesZeroForEmptyOrUndecodableBytes) {
    qv::PictureStore store;
    EXPECT_EQ(loadPicture(store, {}), 0u);
    EXPECT_EQ(loadPicture(store, qv::Bytes{'B', 'M', 1, 2, 3}), 0u);
    EXPECT_EQ(store.size(), 0u);
}

}  // namespace
