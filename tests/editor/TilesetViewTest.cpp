// The tileset canvas's view over pictures smaller than, equal to and larger
// than its 512 x 512 drawing area: after every way of moving it, the view's
// origin is the one worked out by hand, and the surface and a captured brush
// are exactly a crop of the picture there.
#include <cctype>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "tests/editor/HandlerFixture.h"

namespace qv::test {
namespace {

struct Scroll {
    std::int64_t columns, rows;
};
struct Unit {
    std::int32_t width, height;
};
// A middle-button press at one point and the pointer dragged to another.
struct MiddleDrag {
    std::int32_t x0, y0, x1, y1;
};
using Step = std::variant<Scroll, Unit, MiddleDrag>;

struct ViewCase {
    const char* name;
    std::int32_t pictureWidth, pictureHeight;
    Unit unit;
    std::vector<Step> steps;
    std::int32_t left, top;  // the origin the view ends at
};

// Origins by hand: the last one along an axis is the first whole cell from
// which the rest of the picture fits, ceil((picture - 512) / unit) * unit.
const ViewCase kCases[] = {
    {"smaller picture never moves", 300, 200, {32, 32}, {Scroll{5, 5}, MiddleDrag{400, 400, 10, 10}}, 0, 0},
    {"picture of the area's size never moves", 512, 512, {32, 32}, {Scroll{3, 3}}, 0, 0},
    {"one pixel wider moves one cell sideways only", 513, 512, {32, 32}, {Scroll{4, 4}}, 32, 0},
    {"down 20 cells of the built-in tileset's size", 640, 1408, {32, 32}, {Scroll{0, 20}}, 0, 640},
    {"past the far end stops at the last cell", 640, 1408, {32, 32}, {Scroll{10, 100}}, 128, 896},
    {"past the top-left corner stops there", 640, 1408, {32, 32}, {Scroll{2, 5}, Scroll{-10, -10}}, 0, 0},
    {"cell by cell", 640, 1408, {32, 32}, {Scroll{0, 1}, Scroll{1, 1}, Scroll{0, 1}, Scroll{-1, 0}}, 0, 96},
    {"partial last cells with 24", 1000, 785, {24, 24}, {Scroll{50, 50}}, 504, 288},
    {"partial last cells with 16", 1000, 785, {16, 16}, {Scroll{40, 40}}, 496, 288},
    {"typed 7 x 13 by cells", 1000, 785, {7, 13}, {Scroll{3, 2}}, 21, 26},
    {"typed 7 x 13 to the far end", 1000, 785, {7, 13}, {Scroll{100, 100}}, 490, 273},
    {"huge requests hold at the ends", 1000, 785, {16, 16}, {Scroll{INT64_MAX, INT64_MIN}}, 496, 0},
    {"a unit change keeps the cell at or above and left",
     640,
     1408,
     {32, 32},
     {Scroll{3, 5}, Unit{24, 24}, Scroll{1, 1}},
     120,
     168},
    {"to 7 x 13 from 32", 640, 1408, {32, 32}, {Scroll{3, 10}, Unit{7, 13}}, 91, 312},
    {"a unit change past the new last cell holds there", 513, 600, {32, 32}, {Scroll{5, 5}, Unit{16, 16}}, 16, 96},
    {"a unit of 0 or below keeps that axis at the start",
     640,
     1408,
     {32, 32},
     {Scroll{2, 5}, Unit{0, 32}, Scroll{3, 1}, Unit{-5, 32}, Scroll{3, 0}},
     0,
     192},
    {"the picture follows a middle drag upwards", 640, 1408, {32, 32}, {MiddleDrag{100, 400, 100, 100}}, 0, 288},
    {"a middle drag under a cell moves nothing", 640, 1408, {32, 32}, {MiddleDrag{100, 400, 131, 369}}, 0, 0},
    {"a middle drag back down", 640, 1408, {32, 32}, {Scroll{0, 20}, MiddleDrag{10, 10, 10, 100}}, 0, 576},
    {"a middle drag far outside the canvas holds at the end",
     640,
     1408,
     {32, 32},
     {MiddleDrag{500, 500, -3000, -9000}},
     128,
     896},
    {"a middle drag with 7 x 13", 1000, 785, {7, 13}, {MiddleDrag{300, 300, 280, 260}}, 14, 39},
};

class TilesetView : public HandlerFixture, public ::testing::WithParamInterface<ViewCase> {};

void run(Editor& editor, const Step& step) {
    if (const auto* s = std::get_if<Scroll>(&step)) scrollTileset(editor, s->columns, s->rows);
    if (const auto* u = std::get_if<Unit>(&step)) setTileUnit(editor, u->width, u->height);
    if (const auto* d = std::get_if<MiddleDrag>(&step)) {
        onTilesetMiddlePressed(editor, d->x0, d->y0, 0);
        onTilesetMiddleDragged(editor, (d->x0 + d->x1) / 2, (d->y0 + d->y1) / 2, 0);  // passes on the way
        onTilesetMiddleDragged(editor, d->x1, d->y1, 0);
    }
}

// The w x h block of the picture whose top-left pixel is (left, top);
// outside the picture, the canvas's background colour.
Surface pictureCrop(const ViewCase& c, std::int32_t left, std::int32_t top, std::int32_t w, std::int32_t h) {
    return makeSurface(w, h, [&](std::int32_t x, std::int32_t y) {
        const std::int32_t px = left + x, py = top + y;
        return px < c.pictureWidth && py < c.pictureHeight ? patternPixel(px, py) : kFace;
    });
}

TEST_P(TilesetView, OriginSurfaceAndBrushAreTheCropOfThePicture) {
    const ViewCase& c = GetParam();
    tileset().setBackgroundPicture(makeBmp(c.pictureWidth, c.pictureHeight));
    const Picture* decoded = tileset().backgroundPictureDecoded();
    setTileUnit(editor, c.unit.width, c.unit.height);
    for (const Step& step : c.steps) run(editor, step);

    EXPECT_EQ(tileset().viewLeft(), c.left);
    EXPECT_EQ(tileset().viewTop(), c.top);
    EXPECT_EQ(tileset().backgroundPictureDecoded(), decoded) << "moving the view decoded the picture again";
    EXPECT_EQ(tileset().pixels().pixels, pictureCrop(c, c.left, c.top, 512, 512).pixels) << "the surface";

    // Cells (1, 1) to (2, 2) of the view, with the unit the case ends with.
    const std::int32_t uw = editor.state.unitWidth, uh = editor.state.unitHeight;
    if (uw <= 0 || uh <= 0) return;
    dragOnTileset(uw, uh, 3 * uw - 1, 3 * uh - 1);
    EXPECT_EQ(brush().pixels().pixels, pictureCrop(c, c.left + uw, c.top + uh, 2 * uw, 2 * uh).pixels) << "the brush";
}

INSTANTIATE_TEST_SUITE_P(, TilesetView, ::testing::ValuesIn(kCases), [](const auto& testCase) {
    std::string name;
    for (const char* p = testCase.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

using TilesetViewEdges = HandlerFixture;

// A brush that runs past the canvas's right edge takes the view's pixels up
// to the edge and, beyond it, what it takes there at the start (white).
TEST_F(TilesetViewEdges, ABrushPastTheEdgeOfAScrolledViewIsCutThereAsAtTheStart) {
    setTileUnit(editor, 24, 24);
    scrollTileset(editor, 2, 1);
    dragOnTileset(504, 0, 504, 0);  // column 21: x 504..527, the canvas ends at 511
    const Surface& b = brush().pixels();
    ASSERT_EQ(b.width, 24);
    for (std::int32_t x = 0; x < 24; ++x)
        EXPECT_EQ(b.at(x, 0), x < 8 ? patternPixel(48 + 504 + x, 24) : kWhiteOpaque) << x;
}

TEST_F(TilesetViewEdges, AWriteOfTheBackgroundPictureShowsItFromTheTopLeftAgain) {
    scrollTileset(editor, 2, 9);
    ASSERT_EQ(tileset().viewTop(), 288);
    tileset().setBackgroundPicture(makeBmp(640, 1408));
    EXPECT_EQ(tileset().viewLeft(), 0);
    EXPECT_EQ(tileset().viewTop(), 0);
    EXPECT_EQ(tileset().pixels().at(0, 0), patternPixel(0, 0));
}

// At the top-left a unit change repaints nothing, so what was drawn stays.
TEST_F(TilesetViewEdges, AUnitChangeAtTheTopLeftLeavesTheSurfaceAlone) {
    int repaints = 0;
    tileset().onChanged = [&](const Rect&) { ++repaints; };
    setTileUnit(editor, 7, 13);
    setTileUnit(editor, 32, 32);
    EXPECT_EQ(repaints, 0);
    scrollTileset(editor, 0, 1);
    EXPECT_EQ(repaints, 1);
    scrollTileset(editor, 0, 0);
    EXPECT_EQ(repaints, 1) << "a step that moves nothing repaints nothing";
}

}  // namespace
}  // namespace qv::test
