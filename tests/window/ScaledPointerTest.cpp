// On a scaled screen every device pixel of a logical pixel is that pixel:
// presses and releases on the first and the last device pixel of the logical
// pixels on either side of a cell edge land in the right cell, and a click on
// one device pixel of the tileset always takes a brush.
#include <cmath>
#include <thread>

#include <gtest/gtest.h>

#include "tests/window/EditorSteps.h"
#include "tests/window/WindowLayout.h"

namespace qv::test {
namespace {

using namespace layout;

struct Scale {
    const char* text;  // QT_SCALE_FACTOR
    int numerator, denominator;

    // The device pixels of logical window pixel p: those d with
    // floor(d / scale) = p.
    int first(int p) const { return (p * numerator + denominator - 1) / denominator; }
    int last(int p) const { return ((p + 1) * numerator + denominator - 1) / denominator - 1; }
};

enum class Edge { First, Last };

int device(const Scale& s, int logical, Edge edge) { return edge == Edge::First ? s.first(logical) : s.last(logical); }

struct Colour {
    double r = 0, g = 0, b = 0;
};

double distance(Colour a, Colour b) { return std::hypot(a.r - b.r, a.g - b.g, a.b - b.b); }

Colour meanOf(const Surface& s, int x, int y, int w, int h) {
    Colour sum;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            const std::uint32_t p = s.at(i, j);
            sum.r += (p >> 16) & 0xFF;
            sum.g += (p >> 8) & 0xFF;
            sum.b += p & 0xFF;
        }
    const double n = static_cast<double>(w) * h;
    return {sum.r / n, sum.g / n, sum.b / n};
}

// The mean colour of a 32 x 32 cell of the default tileset.
Colour cellColour(CellPoint cell) { return meanOf(defaultTileset(), cell.column * 32, cell.row * 32, 32, 32); }

struct ScaleParam {
    Scale scale;
    bool windowManager;
};

void PrintTo(const ScaleParam& p, std::ostream* out) {
    *out << "scale " << p.scale.text << (p.windowManager ? " with a window manager" : " on bare X");
}

class ScaledPointer : public ::testing::TestWithParam<ScaleParam> {
protected:
    // A client point in device pixels from logical window coordinates.
    Point at(int x, Edge ex, int y, Edge ey) const {
        return {device(GetParam().scale, x, ex), device(GetParam().scale, y, ey)};
    }
    // The device block of a logical client rectangle.
    int dx(int logical) const { return GetParam().scale.first(logical); }

    EditorSession session{{.screenWidth = 2560,
                           .screenHeight = 1600,
                           .scale = GetParam().scale.text,
                           .windowManager = GetParam().windowManager}};
};

TEST_P(ScaledPointer, PressesOnTheMapStampInTheCellOfTheirLogicalPixel) {
    const Surface first = session.clientShotWhen([&](const Surface& s) { return s.at(dx(520), dx(100)) != 0; });
    const std::uint32_t face = first.at(dx(520), dx(100));

    // A one-cell brush of grass, nowhere white or face-coloured.
    const Point inGrass = at(kTilesetArea.x + 10, Edge::First, kTilesetArea.y + 10, Edge::First);
    session.drag(inGrass, inGrass + Point{4, 4});

    struct Press {
        int x, y;  // map client pixel
        Edge edge;
        CellPoint cell, neighbour;  // where it stamps; across the edge
    };
    const Press presses[] = {
        // Either side of the edge between columns 0 and 1, rows apart.
        {31, 2 * 32 + 16, Edge::First, {0, 2}, {1, 2}},
        {31, 4 * 32 + 16, Edge::Last, {0, 4}, {1, 4}},
        {32, 6 * 32 + 16, Edge::First, {1, 6}, {0, 6}},
        {32, 8 * 32 + 16, Edge::Last, {1, 8}, {0, 8}},
        // Either side of the edge between rows 0 and 1, columns apart.
        {4 * 32 + 16, 31, Edge::First, {4, 0}, {4, 1}},
        {6 * 32 + 16, 31, Edge::Last, {6, 0}, {6, 1}},
        {8 * 32 + 16, 32, Edge::First, {8, 1}, {8, 0}},
        {10 * 32 + 16, 32, Edge::Last, {10, 1}, {10, 0}},
    };
    for (const Press& p : presses) {
        // The edge axis on its first or last device pixel; the other one
        // in the middle of its cell.
        const bool xEdge = p.x % 32 == 31 || p.x % 32 == 0;
        session.click(
            at(kMapArea.x + p.x, xEdge ? p.edge : Edge::First, kMapArea.y + p.y, xEdge ? Edge::First : p.edge));
    }

    // The middle 16 x 16 logical pixels of a cell: all brush or all face.
    auto facePixelsInCell = [&](const Surface& shot, CellPoint c) {
        const int left = dx(kMapArea.x + c.column * 32 + 8), top = dx(kMapArea.y + c.row * 32 + 8);
        const int right = dx(kMapArea.x + c.column * 32 + 24), bottom = dx(kMapArea.y + c.row * 32 + 24);
        return countPixels(shot, left, top, right - left, bottom - top, [&](std::uint32_t px) { return px == face; });
    };
    const Surface shot = session.clientShotWhen([&](const Surface& s) {
        for (const Press& p : presses)
            if (facePixelsInCell(s, p.cell) != 0) return false;
        return true;
    });
    for (const Press& p : presses) {
        SCOPED_TRACE(testing::Message() << "press at map pixel " << p.x << "," << p.y << " on its "
                                        << (p.edge == Edge::First ? "first" : "last") << " device pixel");
        EXPECT_EQ(facePixelsInCell(shot, p.cell), 0) << "no stamp in cell " << p.cell.column << "," << p.cell.row;
        EXPECT_GT(facePixelsInCell(shot, p.neighbour), 0)
            << "a stamp in cell " << p.neighbour.column << "," << p.neighbour.row;
    }
}

TEST_P(ScaledPointer, AClickOnOneDevicePixelOfTheTilesetTakesThatCell) {
    // Sand and water on either side of the edge between columns 8 and 9;
    // water and a tree on white on either side of the one between rows 0
    // and 1.
    const CellPoint sand{8, 0}, water{9, 0}, tree{9, 1};
    ASSERT_GT(distance(cellColour(sand), cellColour(water)), 60);
    ASSERT_GT(distance(cellColour(water), cellColour(tree)), 60);

    struct Click {
        int x, y;  // tileset client pixel
        bool xEdge;
        Edge edge;
        CellPoint cell, other;
    };
    // Each click takes a cell other than the brush before it, so a click
    // that takes nothing shows.
    const Click clicks[] = {
        {287, 16, true, Edge::First, sand, water},  {288, 16, true, Edge::First, water, sand},
        {287, 16, true, Edge::Last, sand, water},   {288, 16, true, Edge::Last, water, sand},
        {304, 32, false, Edge::First, tree, water}, {304, 31, false, Edge::First, water, tree},
        {304, 32, false, Edge::Last, tree, water},  {304, 31, false, Edge::Last, water, tree},
    };
    const int brushLeft = dx(kBrushArea.x), brushTop = dx(kBrushArea.y);
    const int brushSize = dx(kBrushArea.x + 32) - brushLeft;
    auto brushCloserTo = [&](CellPoint cell, CellPoint other) {
        return [=](const Surface& s) {
            const Colour shown = meanOf(s, brushLeft, brushTop, brushSize, brushSize);
            return distance(shown, cellColour(cell)) < distance(shown, cellColour(other));
        };
    };
    // Start from water, taken well inside its cell, so that the first click
    // has to change the brush too.
    const Point inWater = at(kTilesetArea.x + 9 * 32 + 10, Edge::First, kTilesetArea.y + 10, Edge::First);
    session.drag(inWater, inWater + Point{4, 4});
    ASSERT_TRUE(brushCloserTo(water, sand)(session.clientShotWhen(brushCloserTo(water, sand), 5s)));
    std::this_thread::sleep_for(500ms);

    for (const Click& c : clicks) {
        SCOPED_TRACE(testing::Message() << "click at tileset pixel " << c.x << "," << c.y << " on its "
                                        << (c.edge == Edge::First ? "first" : "last") << " device pixel");
        session.click(at(kTilesetArea.x + c.x, c.xEdge ? c.edge : Edge::First, kTilesetArea.y + c.y,
                         c.xEdge ? Edge::First : c.edge));
        const auto closer = brushCloserTo(c.cell, c.other);
        EXPECT_TRUE(closer(session.clientShotWhen(closer, 5s)))
            << "the brush is not cell " << c.cell.column << "," << c.cell.row;
        // The next click is no double click.
        std::this_thread::sleep_for(500ms);
    }
}

const ScaleParam kScales[] = {
    {{"1.25", 5, 4}, false}, {{"1.5", 3, 2}, false}, {{"2", 2, 1}, false},
    {{"1.25", 5, 4}, true},  {{"1.5", 3, 2}, true},  {{"2", 2, 1}, true},
};

INSTANTIATE_TEST_SUITE_P(, ScaledPointer, ::testing::ValuesIn(kScales), [](const auto& testCase) {
    std::string name =
        std::string("Scale") + testCase.param.scale.text + (testCase.param.windowManager ? "WindowManager" : "BareX");
    for (char& ch : name)
        if (ch == '.') ch = '_';
    return name;
});

}  // namespace
}  // namespace qv::test
