/*
 * Paints building pieces into a Painter: drawSurface fills a rectangle with a wall pattern,
 * drawRoof with one of four roof patterns, and drawWindow and drawDoor build one opening from
 * rectangles, ellipses and lines. The masonry and roof patterns are computed per pixel from
 * coordinates wrapped into 0..31, so neighbouring regions painted with the same arguments line up
 * across 32-pixel tiles. The four masonry surfaces share the running helper, which lays staggered
 * courses with mortar joints. Block shades come from random01 keyed on block, course and seed, so
 * changing the seed reshuffles shades without moving any joint.
 */
#include "art/tileset/BuildingParts.h"

#include <cmath>

#include "art/tileset/Noise.h"
#include "art/tileset/StonePattern.h"

namespace qv::tileset {
namespace {

// Lays a running bond of bw x bh blocks, shifting every odd course by half a block and painting
// the last column and last row of each block as mortar. All callers pass sizes that divide 32, so
// blocks meet cleanly at the 32-pixel wrap; with bw 16 and bh 8 a tile holds four courses of two
// blocks.
void running(Painter& p, int x, int y, int w, int h, Ramp r, int lo, int hi, int bw, int bh, std::uint8_t mortar,
             std::uint32_t seed) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            // The double modulo keeps negative coordinates in 0..31, since i % 32 is negative for
            // negative i: i = -1 gives -1 % 32 = -1, then (-1 + 32) % 32 = 31.
            const int wy = ((j % 32) + 32) % 32, wx = ((i % 32) + 32) % 32;
            const int course = wy / bh;
            // Odd courses shift by half a block and wrap at 32; with bw 8, course 1 and wx 30, bx
            // = (30 + 4) % 32 = 2.
            const int bx = (wx + (course % 2) * (bw / 2)) % 32;
            const int lx = bx % bw, ly = wy % bh;
            if (lx == bw - 1 || ly == bh - 1) {
                p.px(i, j, mortar);
                continue;
            }
            // random01 is keyed on the block column and course, so every pixel of one block passes
            // the same arguments; scaling by (hi - lo + 1) turns a value in [0,1) into a shade
            // from lo to hi.
            int shade = lo + static_cast<int>(random01(bx / bw, course, seed) * (hi - lo + 1));
            // Raises the first row and column of a block by one shade and lowers the row just
            // above the mortar by one, which gives each block a bevel.
            if (ly == 0 || lx == 0) shade += 1;
            if (ly == bh - 2) shade -= 1;
            p.px(i, j, C(r, shade));
        }
}

}  // namespace

// Planks and Logs are computed inline, Plaster uses Painter's texture and speckle, and the four
// masonry kinds differ only in ramp, shade range, block size and mortar colour.
void drawSurface(Painter& p, int x, int y, int w, int h, Surface s, std::uint32_t seed) {
    switch (s) {
        case Surface::Planks:
            for (int j = y; j < y + h; ++j)
                for (int i = x; i < x + w; ++i) {
                    const int lx = ((i % 8) + 8) % 8;
                    // Planks are 8 pixels wide, and each plank's base shade is 5 plus 0..2 from
                    // random01. The bool terms add one at lx 1 and subtract one at lx 6.
                    int shade = 5 + static_cast<int>(random01(i / 8, 0, seed) * 3) + (lx == 1) - (lx == 6);
                    if (lx == 7) shade = 2;
                    // Marks a plank end where j + plank*11 is a multiple of 32, and the offset of
                    // 11 per plank staggers these ends; for plank 1 the mark falls at j = 21.
                    if ((j + (i / 8) * 11) % 32 == 0) shade = 3;
                    p.px(i, j, C(Ramp::Wood, shade));
                }
            break;
        case Surface::StoneBlocks: running(p, x, y, w, h, Ramp::Stone, 5, 8, 16, 8, C(Ramp::Stone, 2), seed); break;
        case Surface::Bricks: running(p, x, y, w, h, Ramp::Brick, 3, 5, 8, 4, C(Ramp::Sand, 3), seed); break;
        case Surface::Sandstone: running(p, x, y, w, h, Ramp::Sand, 3, 5, 16, 8, C(Ramp::Sand, 1), seed); break;
        case Surface::DarkStone: running(p, x, y, w, h, Ramp::Slate, 1, 3, 16, 8, C(Ramp::Ink, 1), seed); break;
        case Surface::Plaster:
            p.texture(x, y, w, h, Ramp::ArtCanvas, 5, 6, seed);
            // seed + 1 keeps the speckle keyed differently from the texture underneath.
            p.speckle(x, y, w, h, C(Ramp::ArtCanvas, 4), 0.03, seed + 1);
            break;
        case Surface::Logs:
            for (int j = y; j < y + h; ++j)
                for (int i = x; i < x + w; ++i) {
                    const int ly = ((j % 8) + 8) % 8;
                    // u runs from -0.875 to 0.875 across the 8 rows, giving a curved log profile:
                    // ly 0 gives 7 + 2.19 - 2.30 = 6.89, so shade 6; ly 3 gives 7.27, so 7; ly 6
                    // gives 4.27, so 4. Row 7 is the dark seam, shade 1.
                    const double u = (ly + 0.5) / 8 * 2 - 1;
                    const int shade = ly == 7 ? 1 : static_cast<int>(7 - u * 2.5 - u * u * 3);
                    p.px(i, j, C(Ramp::Wood, shade));
                }
            break;
    }
}

void drawRoof(Painter& p, int x, int y, int w, int h, RoofKind kind, Ramp r) {
    // Shades are counted down from the ramp's highest index, so the same offsets work for ramps
    // with different shade counts.
    const int top = ArtPalette::get().shades(r) - 1;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            const int wx = ((i % 32) + 32) % 32, wy = ((j % 32) + 32) % 32;
            int shade = 0;
            switch (kind) {
                case RoofKind::ClayTiles: {
                    // Tiles are 8 wide and 6 tall, and odd rows shift by 4. With top 9, lx 3 (u =
                    // -0.125) and ly 0, the shade is 9 - 2 + 0.25 - 0.05 = 7.2, so 7. Rows 4 and 5
                    // drop by 3 more, and row 5 is forced to 1 as the gap.
                    const int row = wy / 6, ly = wy % 6;
                    const int lx = (wx + (row % 2) * 4) % 8;
                    const double u = (lx + 0.5) / 8 * 2 - 1;
                    shade = static_cast<int>(top - 2 - u * 2 - u * u * 3 - (ly >= 4 ? 3 : 0));
                    if (ly == 5) shade = 1;
                    break;
                }
                case RoofKind::Slate: {
                    const int row = wy / 6, ly = wy % 6;
                    const int lx = (wx + (row % 2) * 4) % 8;
                    shade =
                        static_cast<int>(top - 3 + random01((wx + (row % 2) * 4) / 8, row, 3) * 2 - (ly >= 4 ? 2 : 0));
                    if (ly == 5 || lx == 7) shade = 1;
                    break;
                }
                case RoofKind::Thatch: {
                    const int row = wy / 8, ly = wy % 8;
                    // Thatch darkens 0.6 per row down each 8-row band, and random01 varies it per
                    // pixel column. Row 7 is the band's dark edge.
                    shade = static_cast<int>(top - 1 - ly * 0.6 - random01(wx, row, 5) * 2.5);
                    if (ly == 7) shade = 1;
                    break;
                }
                case RoofKind::Shingles: {
                    const int row = wy / 5, ly = wy % 5;
                    // Shingles are 6 wide and 5 tall with a 3-pixel shift on odd rows. The last
                    // row and column of each shingle are set to 1.
                    const int lx = (wx + (row % 2) * 3) % 6;
                    shade =
                        static_cast<int>(top - 3 + random01((wx + (row % 2) * 3) / 6, row, 7) * 3 - (ly >= 3 ? 2 : 0));
                    if (ly == 4 || lx == 5) shade = 1;
                    break;
                }
            }
            p.px(i, j, C(r, shade));
        }
}

void drawWindow(Painter& p, int x, int y, int w, int h, bool lit, bool arched, Ramp frame) {
    const int top = ArtPalette::get().shades(frame) - 1;
    if (arched) {
        // A circle of diameter w sits at the top, and the rectangle starts at its centre row, so
        // only the upper half of the circle shows. With w 12, the centre is at y + 6 and the
        // rectangle runs from y + 6 down to y + h.
        p.ellipse(x + w / 2.0, y + w / 2.0, w / 2.0, w / 2.0, C(frame, 2));
        p.rect(x, y + w / 2, w, h - w / 2, C(frame, 2));
        // Shrinking the radius by 2 and insetting the rectangle by 2 leaves a 2-pixel frame around
        // the pane; lit windows use the Gold ramp and unlit ones Glass.
        p.ellipse(x + w / 2.0, y + w / 2.0, w / 2.0 - 2, w / 2.0 - 2, C(lit ? Ramp::Gold : Ramp::Glass, lit ? 7 : 2));
        p.rect(x + 2, y + w / 2, w - 4, h - w / 2 - 2, C(lit ? Ramp::Gold : Ramp::Glass, lit ? 6 : 2));
    } else {
        p.rect(x, y, w, h, C(frame, 2));
        p.gradient(x + 2, y + 2, w - 4, h - 4, lit ? Ramp::Gold : Ramp::Glass, lit ? 5 : 1, lit ? 8 : 3);
    }
    // Mullions and a glint.
    p.vline(x + w / 2, y + 2, y + h - 3, C(frame, top - 3));
    // The mullions are drawn after the pane so they cross it in either shape.
    p.hline(x + 2, x + w - 3, y + h / 2, C(frame, top - 3));
    if (!lit) {
        p.px(x + 3, y + h / 2 - 2, C(Ramp::Glass, 5));
        p.px(x + 4, y + h / 2 - 3, C(Ramp::Glass, 5));
    }
    // The sill is two rows at the bottom, one pixel wider than the frame on each side.
    p.rect(x - 1, y + h - 1, w + 2, 2, C(frame, top - 2));
}

// A stone surround one pixel larger than the door is painted first and the wood fill inside it; in
// the arched case the circle centre sits at y + r + 1, so the stone reaches row y and the wood
// starts a row lower.
void drawDoor(Painter& p, int x, int y, int w, int h, Ramp wood, bool arched) {
    const int top = ArtPalette::get().shades(wood) - 1;
    if (arched) {
        const double r = w / 2.0;
        p.ellipse(x + r, y + r + 1, r + 1, r + 1, C(Ramp::Stone, 3));
        p.rect(x - 1, y + static_cast<int>(r) + 1, w + 2, h - static_cast<int>(r) - 1, C(Ramp::Stone, 3));
        p.ellipse(x + r, y + r + 1, r, r, C(wood, 4));
        p.rect(x, y + static_cast<int>(r) + 1, w, h - static_cast<int>(r) - 1, C(wood, 4));
    } else {
        p.rect(x - 1, y, w + 2, h, C(Ramp::Stone, 3));
        p.rect(x, y + 1, w, h - 1, C(wood, 4));
    }
    // Plank grooves go every 4 columns from x + 3. They replace only pixels still holding the
    // exact fill colour, so the stone surround is left alone. The crossbars and handle come after
    // and paint over any groove they cross.
    for (int i = x + 3; i < x + w; i += 4)
        for (int j = y + 2; j < y + h; ++j)
            if (p.get(i, j) == C(wood, 4)) p.px(i, j, C(wood, 2));
    p.hline(x, x + w - 1, y + h / 3, C(wood, top - 2));
    p.hline(x, x + w - 1, y + 2 * h / 3, C(wood, top - 2));
    // The 2 x 2 handle sits 4 pixels in from the right edge at mid height.
    p.rect(x + w - 4, y + h / 2, 2, 2, C(Ramp::Gold, 7));
}

}  // namespace qv::tileset
