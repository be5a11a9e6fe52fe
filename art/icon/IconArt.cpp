/*
 * Draws the application icon as palette indices with the tileset's painter, then converts it to
 * RGBA. drawIcon finds the Layout row for the requested size and fills a dark outlined sheet. Each
 * of four tile functions paints its own tile-sized canvas, which is then copied into its grid
 * cell. Indices are mapped through the ArtPalette colours, and clear pixels just below and right
 * of the sheet become translucent black. enlarge then scales a finished image by repeating pixels.
 */
#include "art/icon/IconArt.h"

#include <algorithm>

#include "art/tileset/ArtCanvas.h"
#include "art/tileset/Foliage.h"
#include "art/tileset/Painter.h"

namespace qv::icon {
namespace {

using tileset::ArtCanvas;
using tileset::C;
using tileset::kClear;
using tileset::Painter;
using tileset::Ramp;

// Where the four tiles sit: the sheet starts `margin` pixels in, has a
// one-pixel outline, `gutter` pixels of grid between the tiles, and leaves
// `shadow` pixels at the right and bottom for its drop shadow.
struct Layout {
    int size, margin, shadow, gutter, tile;
};

// Every size in kDrawnSizes needs a row here, or drawIcon returns an empty image for it.
constexpr Layout kLayouts[] = {
    {16, 0, 1, 1, 6}, {24, 1, 2, 1, 9}, {32, 1, 2, 1, 13}, {48, 2, 3, 1, 20}, {64, 2, 2, 2, 28},
};

// The 2 counts the one-pixel outline on each side. For 32: 1 + 2 + 1 + 2×13 + 2 = 32.
constexpr bool fits(const Layout& l) { return l.margin + 2 + l.gutter + 2 * l.tile + l.shadow == l.size; }
static_assert(std::all_of(std::begin(kLayouts), std::end(kLayouts), fits));

void grass(Painter& p, int t, std::uint32_t seed) {
    p.texture(0, 0, t, t, Ramp::Grass, 5, 8, seed);
    // Blades only where there is room for them to read as blades.
    for (int i = 0; t >= 9 && i < t / 3; ++i) {
        // Positions wrap inside t-1 so that y+1 stays in the tile. With t = 9 and seed 11, the
        // three blades start at (3,3), (2,0) and (1,5).
        const int x = (i * 7 + static_cast<int>(seed)) % (t - 1), y = (i * 5 + 3) % (t - 1);
        p.px(x, y, C(Ramp::Grass, 10));
        p.px(x, y + 1, C(Ramp::Grass, 7));
    }
}

// The crown and trunk are drawn apart and outlined, then set on the grass,
// as the tileset's trees are.
void treeOnGrass(Painter& p, int t) {
    grass(p, t, 11);
    // The tree is drawn on its own clear canvas so that outline() works on the tree alone. The
    // loop at the end copies only the canvas's non-clear pixels over the grass.
    ArtCanvas tree(t, t);
    Painter q(tree, 0, 0);
    const double cx = t / 2.0;
    const int trunkW = std::max(1, t / 6);
    const int trunkLeft = static_cast<int>(cx) - trunkW / 2;
    const int trunkTop = t / 2, trunkBottom = t - 1 - std::max(1, t / 10);
    q.rect(trunkLeft, trunkTop, trunkW, trunkBottom - trunkTop + 1, C(Ramp::Wood, 4));
    if (trunkW > 2) q.vline(trunkLeft + trunkW - 1, trunkTop, trunkBottom, C(Ramp::Wood, 2));
    const double rx = t * 0.40, ry = t * 0.33, cy = t * 0.38;
    // Tiles under 13 pixels get a plain shaded ellipse instead of leaf clusters.
    if (t >= 13) {
        tileset::LeafStyle leaves;
        leaves.seed = 7;
        tileset::drawFoliage(q, cx, cy, rx, ry, leaves);
    } else {
        q.shadedEllipse(cx, cy, rx, ry, Ramp::Leaf, 3, 10);
    }
    q.outline();
    for (int y = 0; y < t; ++y)
        for (int x = 0; x < t; ++x)
            if (tree.at(x, y) != kClear) p.px(x, y, tree.at(x, y));
}

void roof(Painter& p, int t) {
    const int course = std::max(3, t / 4);
    for (int y = 0; y < t; ++y) {
        const int inCourse = y % course;
        // Each course's first row is lightest and its last row darkest, and the rows between step
        // down from 5. With a course of 4, the shades run 7, 5, 4, 2.
        const int shade = inCourse == 0 ? 7 : inCourse == course - 1 ? 2 : 5 - inCourse * 2 / course;
        p.hline(0, t - 1, y, C(Ramp::Red, shade));
    }
    const int tileW = std::max(3, t / 3);
    // Odd rows shift by half a tile width so the joints stagger. Each joint stops one row short of
    // the course's end, which leaves that dark last row unbroken.
    for (int row = 0; row * course < t; ++row)
        for (int x = (row % 2) * tileW / 2; x < t; x += tileW)
            p.vline(x, row * course, row * course + course - 2, C(Ramp::Red, 1));
}

void pond(Painter& p, int t) {
    p.gradient(0, 0, t, t, Ramp::Water, 4, 8);
    const int waves = std::max(2, t / 5);
    for (int i = 0; i < waves; ++i) {
        // Waves sit at the centres of equal horizontal bands. At t = 13 there are 2 waves, at y =
        // 3 and y = 9, and each gets a darker second line below it.
        const int y = 1 + (i * 2 + 1) * (t - 2) / (2 * waves);
        const int x = ((i * 5 + 1) % std::max(1, t - 3));
        const int len = std::max(2, t / 4);
        p.hline(x, std::min(t - 1, x + len - 1), y, C(Ramp::Water, 12));
        if (t >= 13) p.hline(x + 1, std::min(t - 1, x + len), y + 1, C(Ramp::Water, 3));
    }
}

// The tree again, just stamped, under the gold frame of the brush.
void stampedTree(Painter& p, int t) {
    treeOnGrass(p, t);
    const int w = t >= 20 ? 2 : 1;
    // The frames step inward one pixel each, and the outer frame is the brighter gold.
    for (int i = 0; i < w; ++i) p.frame(i, i, t - 2 * i, t - 2 * i, C(Ramp::Gold, i == 0 ? 8 : 5));
    // Bright corners, as a selection's handles.
    const int c = std::max(2, t / 5);
    p.hline(0, c - 1, 0, C(Ramp::Gold, 9));
    p.vline(0, 0, c - 1, C(Ramp::Gold, 9));
    // The top-left corner is drawn bright and the bottom-right dark, each arm c pixels long.
    p.hline(t - c, t - 1, t - 1, C(Ramp::Gold, 3));
    p.vline(t - 1, t - c, t - 1, C(Ramp::Gold, 3));
}

void blit(ArtCanvas& to, const ArtCanvas& tile, int left, int top) {
    for (int y = 0; y < tile.height(); ++y)
        for (int x = 0; x < tile.width(); ++x) to.set(left + x, top + y, tile.at(x, y));
}

using TileArt = void (*)(Painter&, int);

}  // namespace

IconImage drawIcon(int size) {
    const Layout* layout = nullptr;
    for (const Layout& l : kLayouts)
        if (l.size == size) layout = &l;
    // A size with no row, such as 20, gives size 0 and no pixels.
    if (!layout) return {};
    const Layout& l = *layout;

    ArtCanvas sheet(size, size);
    const int sheetSize = 2 + l.gutter + 2 * l.tile;
    Painter frame(sheet, 0, 0, 2, 2);
    // The sheet is filled with ink shade 1 and outlined in shade 0. The tiles later cover
    // everything but the outline and the gutter lines between them.
    frame.rect(l.margin, l.margin, sheetSize, sheetSize, C(Ramp::Ink, 1));
    frame.frame(l.margin, l.margin, sheetSize, sheetSize, C(Ramp::Ink, 0));

    const TileArt art[2][2] = {{treeOnGrass, roof}, {pond, stampedTree}};
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col) {
            ArtCanvas tile(l.tile, l.tile);
            Painter p(tile, 0, 0);
            art[row][col](p, l.tile);
            // A tile starts at margin + 1 + col × (tile + gutter). For size 32 the tiles start at
            // 2 and 16 on each axis.
            blit(sheet, tile, l.margin + 1 + col * (l.tile + l.gutter), l.margin + 1 + row * (l.tile + l.gutter));
        }

    IconImage image{size, std::vector<Rgba>(static_cast<std::size_t>(size) * size)};
    const auto& colours = tileset::ArtPalette::get().colours();
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const std::uint8_t index = sheet.at(x, y);
            Rgba& out = image.pixels[static_cast<std::size_t>(y) * size + x];
            if (index != kClear) {
                out = {colours[index].r, colours[index].g, colours[index].b, 255};
                continue;
            }
            // A soft drop shadow down and to the right of the sheet.
            for (int d = 1; d <= l.shadow; ++d)
                if (sheet.at(x - d, y - d) != kClear) {
                    // The sheet is searched diagonally up and to the left. A hit at d = 1 gives
                    // alpha 96 and a farther hit gives 48. ArtCanvas::at returns clear for points
                    // off the canvas, so x - d < 0 finds nothing.
                    out = {0, 0, 0, static_cast<std::uint8_t>(d == 1 ? 96 : 48)};
                    break;
                }
        }
    return image;
}

IconImage enlarge(const IconImage& image, int factor) {
    const int size = image.size * factor;
    IconImage big{size, std::vector<Rgba>(static_cast<std::size_t>(size) * size)};
    // Each target pixel reads its source at (x / factor, y / factor). Factor 2 turns the 64-pixel
    // icon into 128 pixels.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            big.pixels[static_cast<std::size_t>(y) * size + x] =
                image.pixels[static_cast<std::size_t>(y / factor) * image.size + x / factor];
    return big;
}

}  // namespace qv::icon
