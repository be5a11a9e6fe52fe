// Furniture: tables and chairs (chairs in four facings), beds, shelves and
// cupboards (two cells tall), storage, pots, lights, rugs and kitchen things.
#include <cmath>

#include "art/tileset/Art.h"
#include "art/tileset/Painter.h"

namespace qv::tileset {
namespace {

// Index of the last shade in r's ramp, so callers pick shades relative to each ramp's own length
// rather than by fixed numbers.
int top(Ramp r) { return ArtPalette::get().shades(r) - 1; }

// Passing Ramp::Count as cloth means no cloth: the round top then takes wood shade 7, and the
// square top keeps its bare wood.
void table(Painter& p, Ramp wood, Ramp cloth, bool round) {
    if (round) {
        // The right leg takes shade 2 against the left leg's 3, so the piece reads as lit from the
        // left; chairs, stools and benches repeat this pairing.
        p.rect(9, 20, 3, 9, C(wood, 3));
        p.rect(20, 20, 3, 9, C(wood, 2));
        // This darker ellipse sits one pixel below the top surface drawn next and shows beneath it
        // as the table's edge.
        p.ellipse(16, 15, 14, 8, C(wood, 3));
        p.ellipse(16, 14, 14, 7.5, C(cloth == Ramp::Count ? wood : cloth, cloth == Ramp::Count ? 7 : top(cloth) - 1));
    } else {
        p.rect(3, 17, 3, 12, C(wood, 3));
        p.rect(26, 17, 3, 12, C(wood, 2));
        // Square top: surface y 9..17, a highlight on its back edge, then a darker front apron at
        // y 16..18 drawn over the surface's lowest rows.
        p.rect(2, 9, 28, 9, C(wood, 7));
        p.hline(2, 29, 9, C(wood, 9));
        p.rect(2, 16, 28, 3, C(wood, 4));
        if (cloth != Ramp::Count) {
            // The cloth covers the surface. The second, darker strip at x 10..21 runs down to y
            // 19, past the apron, as the cloth's hanging middle.
            p.rect(2, 9, 28, 8, C(cloth, top(cloth) - 1));
            p.rect(10, 9, 12, 11, C(cloth, top(cloth) - 2));
        }
    }
    p.outline();
}

// Front and back views share the legs and seat and differ only in where the back goes. Side views
// draw one shape that facing 1 mirrors.
void chair(Painter& p, Ramp wood, int facing) {
    // 0 down (back at the top), 1 left, 2 right, 3 up (back at the bottom)
    if (facing == 0 || facing == 3) {
        p.rect(9, 17, 2, 11, C(wood, 3));
        p.rect(21, 17, 2, 11, C(wood, 2));
        p.rect(8, 15, 16, 5, C(wood, 7));
        p.hline(8, 23, 15, C(wood, 9));
        if (facing == 0) {
            // Facing 0: the back stands above the seat, at y 3..14, with an inner panel.
            p.rect(9, 3, 14, 12, C(wood, 5));
            p.rect(11, 5, 10, 8, C(wood, 6));
        } else {
            // Facing 3: the back is drawn over the seat and down to y 26, so it hides the seat and
            // the legs below it. The back gets its own top highlight.
            p.rect(8, 15, 16, 12, C(wood, 5));
            p.hline(8, 23, 15, C(wood, 8));
        }
    } else {
        // Side view: the back post at x 9..11 rises from y 4 to y 19, past the seat at y 16..19.
        p.rect(10, 18, 2, 11, C(wood, 3));
        p.rect(20, 18, 2, 11, C(wood, 2));
        p.rect(9, 16, 14, 4, C(wood, 7));
        p.rect(9, 4, 3, 16, C(wood, 5));
        p.vline(9, 4, 19, C(wood, 8));
        // The flip comes after all the side-view drawing, so facing 1 mirrors the whole chair that
        // facing 2 shows as drawn.
        if (facing == 1) p.flipHorizontally();
    }
    p.outline();
}

void stool(Painter& p, Ramp wood) {
    p.rect(10, 18, 2, 10, C(wood, 3));
    p.rect(20, 18, 2, 10, C(wood, 2));
    p.ellipse(16, 16, 8, 4, C(wood, 7));
    p.hline(10, 21, 14, C(wood, 9));
    p.outline();
}

// drawFurniture makes this Painter one cell wide and two tall, so y runs well past 32 here:
// headboard y 2..9, frame from y 10 to 57, footboard y 57..61.
void bed(Painter& p, Ramp blanket) {
    // Two cells tall: head at the top.
    p.rect(3, 2, 26, 8, C(Ramp::Wood, 4));
    p.hline(3, 28, 2, C(Ramp::Wood, 7));
    p.rect(4, 10, 24, 48, C(Ramp::Wood, 3));
    p.rect(5, 10, 22, 10, C(Ramp::Snow, 6));
    p.shadedEllipse(16, 14, 8, 3.5, Ramp::Snow, 4, 7);
    // The blanket covers y 21..56. It starts at shade 2 and ends one below the ramp's top, so any
    // blanket ramp works.
    p.gradient(5, 21, 22, 36, blanket, 2, top(blanket) - 1);
    // These two sheet rows are drawn after the gradient, so they lie on its top edge as the
    // turned-down sheet.
    p.hline(5, 26, 21, C(Ramp::Snow, 6));
    p.hline(5, 26, 22, C(Ramp::Snow, 4));
    p.rect(3, 57, 26, 5, C(Ramp::Wood, 5));
    p.outline();
}

// Four shelves sit 14 px apart (y 4, 18, 32, 46), each with a plank at y+12. Books stand on the
// plank, so a book of height h starts at y+12-h.
void bookshelf(Painter& p, std::uint32_t seed) {
    p.rect(2, 2, 28, 60, C(Ramp::Wood, 3));
    p.frame(2, 2, 28, 60, C(Ramp::Wood, 6));
    const Ramp covers[] = {Ramp::Red, Ramp::Navy, Ramp::Leaf, Ramp::Gold, Ramp::Purple, Ramp::Teal, Ramp::Brick};
    for (int shelf = 0; shelf < 4; ++shelf) {
        const int y = 4 + shelf * 14;
        p.rect(3, y + 12, 26, 2, C(Ramp::Wood, 7));
        for (int x = 4, i = 0; x < 27; ++i) {
            // Width, height and cover depend only on seed, book index and shelf, so each seed
            // gives a fixed layout. For seed 1, shelf 0, first book: w = 2 + 7 % 3 = 3, h = 8 + 1
            // % 4 = 9, cover covers[1] = Navy.
            const int w = 2 + static_cast<int>((seed * 7 + i * 13 + shelf * 5) % 3);
            const int h = 8 + static_cast<int>((seed + i * 5 + shelf) % 4);
            const Ramp r = covers[(seed + i + shelf * 3) % 7];
            // A book that would pass x 28 ends the shelf, so a row can stop short of the frame.
            // The x < 27 condition also ends it.
            if (x + w > 28) break;
            p.rect(x, y + 12 - h, w, h, C(r, 4));
            p.vline(x, y + 12 - h, y + 11, C(r, 6));
            // A 2 px gap follows every fourth book (i = 3, 7, ...), which splits each shelf into
            // groups.
            x += w + ((i % 4 == 3) ? 2 : 0);
        }
    }
    p.outline();
}

// Two cells tall. The seam at x 16 splits two framed door panels, and the gold handles sit on
// either side of the seam.
void wardrobe(Painter& p, Ramp wood) {
    p.rect(3, 4, 26, 58, C(wood, 5));
    p.rect(2, 2, 28, 3, C(wood, 7));
    p.vline(16, 6, 58, C(wood, 2));
    p.frame(5, 7, 9, 50, C(wood, 3));
    p.frame(18, 7, 9, 50, C(wood, 3));
    p.rect(13, 30, 2, 4, C(Ramp::Gold, 7));
    p.rect(18, 30, 2, 4, C(Ramp::Gold, 6));
    p.outline();
}

void drawers(Painter& p, Ramp wood) {
    p.rect(3, 6, 26, 23, C(wood, 5));
    p.hline(3, 28, 6, C(wood, 8));
    for (int i = 0; i < 3; ++i) {
        p.frame(5, 9 + i * 6, 22, 5, C(wood, 3));
        p.rect(15, 11 + i * 6, 2, 1, C(Ramp::Gold, 7));
    }
    p.outline();
}

void barrel(Painter& p, bool open) {
    // Hoops go at y 9 and y 24. An open barrel gets a dark rim ellipse with water inset two pixels
    // smaller, while a closed one gets a light lid.
    p.shadedColumn(7, 6, 18, 22, Ramp::Wood, 2, 8);
    for (int y : {9, 24}) p.rect(6, y, 20, 2, C(Ramp::Grey, 4));
    p.ellipse(16, 6, 9, 3, C(Ramp::Wood, open ? 2 : 7));
    if (open) p.ellipse(16, 6, 7, 2, C(Ramp::Water, 6));
    p.outline();
}

void crate(Painter& p, bool small) {
    // Both sizes share the bottom edge y + s = 29 and the centre x 16. Large: s = 24 gives x 4, y
    // 5. Small: s = 16 gives x 8, y 13.
    const int s = small ? 16 : 24, x = 16 - s / 2, y = 29 - s;
    p.rect(x, y, s, s, C(Ramp::Wood, 6));
    p.frame(x, y, s, s, C(Ramp::Wood, 3));
    // Two diagonals one pixel apart, dark then light, form the raised cross brace.
    p.line(x + 1, y + 1, x + s - 2, y + s - 2, C(Ramp::Wood, 4));
    p.line(x + 1, y + 2, x + s - 3, y + s - 2, C(Ramp::Wood, 8));
    p.outline();
}

void sack(Painter& p, Ramp r) {
    p.shadedEllipse(16, 20, 10, 9, r, 2, top(r) - 1);
    p.polygon({{12, 6}, {20, 6}, {18, 12}, {14, 12}}, C(r, 4));
    p.hline(13, 19, 11, C(Ramp::Wood, 2));
    p.outline();
}

void vase(Painter& p, Ramp r, int shape) {
    if (shape == 0) {
        p.shadedEllipse(16, 19, 9, 9, r, 1, top(r) - 1);
        p.rect(12, 6, 8, 6, C(r, 4));
        p.hline(11, 20, 6, C(r, top(r) - 1));
    } else {
        p.shadedEllipse(16, 22, 7, 7, r, 1, top(r) - 1);
        p.shadedColumn(13, 6, 6, 12, r, 1, top(r) - 1);
    }
    p.hline(9, 23, 19, C(Ramp::Gold, 6));
    p.outline();
}

void plantPot(Painter& p, Ramp leaves) {
    p.polygon({{9, 20}, {23, 20}, {21, 29}, {11, 29}}, C(Ramp::Brick, 5));
    p.rect(8, 18, 16, 3, C(Ramp::Brick, 6));
    p.shadedEllipse(16, 11, 9, 8, leaves, 1, top(leaves) - 1);
    p.outline();
}

void candle(Painter& p, int count) {
    for (int i = 0; i < count; ++i) {
        // Candles are centred 8 px apart around x 16. Count 3 gives x 8, 16, 24, and count 1 gives
        // x 16.
        const int x = 16 - (count - 1) * 4 + i * 8;
        p.rect(x - 2, 14, 4, 12, C(Ramp::Parchment, 5));
        p.vline(x - 2, 14, 25, C(Ramp::Parchment, 4));
        p.shadedEllipse(x, 10, 2, 3.5, Ramp::Fire, 3, 5);
    }
    // The holder spans count * 8 + 4 px from 16 - count * 4 - 2. Count 3 gives x 2..29, and count
    // 1 gives x 10..21.
    p.rect(16 - count * 4 - 2, 26, count * 8 + 4, 3, C(Ramp::Gold, 5));
    p.outline();
}

void lamp(Painter& p) {
    p.rect(15, 12, 2, 16, C(Ramp::Slate, 3));
    p.rect(11, 27, 10, 2, C(Ramp::Slate, 2));
    p.polygon({{9, 14}, {12, 3}, {20, 3}, {23, 14}}, C(Ramp::Gold, 8));
    p.polygon({{9, 14}, {12, 3}, {15, 3}, {14, 14}}, C(Ramp::Gold, 9));
    p.outline();
}

// The middle part (1) keeps the full width, so it joins the end parts on both sides.
void rug(Painter& p, Ramp r, int part) {
    // A rug three cells wide: left end, middle, right end.
    p.rect(0, 4, 32, 24, C(r, 4));
    p.hline(0, 31, 6, C(Ramp::Gold, 6));
    p.hline(0, 31, 25, C(Ramp::Gold, 6));
    // Diamond lattice: a pixel is dotted when |x % 8 - 4| + |y - 16| is a multiple of 7. At x 4, y
    // 16 the sum is 0, a dot. At x 0, y 13 it is 4 + 3 = 7, also a dot. The pattern repeats every
    // 8 px, and 32 is a multiple of 8, so it lines up across cell edges.
    for (int x = 0; x < 32; ++x)
        for (int y = 9; y < 23; ++y)
            if ((std::abs((x % 8) - 4) + std::abs(y - 16)) % 7 == 0) p.px(x, y, C(r, 6));
    if (part == 0) {
        // The left end clears its three outer columns. It then sets fringe dots at x 2 on every
        // other row and a gold border at x 4. Part 2 mirrors this at x 29 and x 27.
        p.rect(0, 4, 3, 24, kClear);
        for (int y = 5; y < 28; y += 2) p.px(2, y, C(Ramp::Parchment, 5));
        p.vline(4, 6, 25, C(Ramp::Gold, 6));
    }
    if (part == 2) {
        p.rect(29, 4, 3, 24, kClear);
        for (int y = 5; y < 28; y += 2) p.px(29, y, C(Ramp::Parchment, 5));
        p.vline(27, 6, 25, C(Ramp::Gold, 6));
    }
}

void fireplace(Painter& p) {
    p.rect(2, 4, 28, 26, C(Ramp::Stone, 5));
    p.rect(1, 2, 30, 4, C(Ramp::Stone, 8));
    // The opening is a dark rectangle with an ellipse for its arched top. The two flame triangles
    // are drawn after it, so they sit inside.
    p.rect(7, 12, 18, 18, C(Ramp::Ink, 0));
    p.ellipse(16, 12, 9, 5, C(Ramp::Ink, 0));
    p.polygon({{9, 29}, {16, 14}, {23, 29}}, C(Ramp::Fire, 3));
    p.polygon({{12, 29}, {16, 19}, {20, 29}}, C(Ramp::Fire, 5));
    p.outline();
}

void stove(Painter& p) {
    p.rect(4, 8, 24, 21, C(Ramp::Slate, 2));
    p.rect(4, 6, 24, 3, C(Ramp::Slate, 4));
    p.rect(8, 14, 16, 10, C(Ramp::Ink, 0));
    p.rect(10, 18, 12, 5, C(Ramp::Fire, 3));
    p.ellipse(10, 6, 4, 1.5, C(Ramp::Grey, 6));
    p.ellipse(22, 6, 4, 1.5, C(Ramp::Grey, 6));
    p.outline();
}

void cauldron(Painter& p) {
    p.shadedEllipse(16, 19, 12, 9, Ramp::Slate, 0, 4);
    p.ellipse(16, 12, 11, 3, C(Ramp::Lime, 4));
    p.ellipse(13, 11, 2, 1, C(Ramp::Lime, 6));
    p.rect(8, 27, 3, 3, C(Ramp::Slate, 1));
    p.rect(21, 27, 3, 3, C(Ramp::Slate, 1));
    p.outline();
}

void anvil(Painter& p) {
    p.polygon({{3, 10}, {27, 10}, {29, 13}, {23, 16}, {9, 16}, {3, 13}}, C(Ramp::Slate, 4));
    p.hline(4, 27, 10, C(Ramp::Slate, 7));
    p.rect(12, 16, 8, 6, C(Ramp::Slate, 2));
    p.rect(8, 22, 16, 6, C(Ramp::Slate, 3));
    p.outline();
}

void clock(Painter& p) {
    p.rect(8, 8, 16, 54, C(Ramp::Wood, 4));
    p.rect(7, 4, 18, 6, C(Ramp::Wood, 6));
    p.shadedEllipse(16, 16, 6, 6, Ramp::Parchment, 3, 5);
    p.line(16, 16, 16, 12, C(Ramp::Ink, 0));
    p.line(16, 16, 19, 17, C(Ramp::Ink, 0));
    p.rect(12, 26, 8, 26, C(Ramp::Wood, 2));
    p.vline(16, 26, 44, C(Ramp::Gold, 5));
    p.shadedEllipse(16, 45, 3, 3, Ramp::Gold, 4, 9);
    p.outline();
}

void bench(Painter& p, Ramp wood) {
    p.rect(3, 12, 26, 6, C(wood, 7));
    p.hline(3, 28, 12, C(wood, 9));
    p.rect(5, 18, 3, 10, C(wood, 3));
    p.rect(24, 18, 3, 10, C(wood, 2));
    p.outline();
}

void throne(Painter& p) {
    p.rect(6, 2, 20, 26, C(Ramp::Gold, 5));
    p.rect(9, 5, 14, 16, C(Ramp::Red, 4));
    p.rect(4, 16, 24, 6, C(Ramp::Gold, 6));
    p.rect(8, 20, 16, 5, C(Ramp::Red, 6));
    p.rect(6, 27, 3, 3, C(Ramp::Gold, 3));
    p.rect(23, 27, 3, 3, C(Ramp::Gold, 3));
    p.shadedEllipse(16, 3, 2, 2, Ramp::Water, 3, 12);
    p.outline();
}

void mirror(Painter& p) {
    p.ellipse(16, 14, 10, 13, C(Ramp::Gold, 5));
    p.shadedEllipse(16, 14, 8, 11, Ramp::Glass, 2, 5);
    p.line(11, 12, 15, 7, C(Ramp::Glass, 5));
    p.outline();
}

void piano(Painter& p) {
    p.rect(2, 4, 28, 18, C(Ramp::Ink, 1));
    p.hline(2, 29, 4, C(Ramp::Ink, 3));
    p.rect(3, 16, 26, 5, C(Ramp::Snow, 6));
    for (int x = 5; x < 28; x += 3) p.rect(x, 16, 1, 3, C(Ramp::Ink, 0));
    p.rect(4, 22, 2, 7, C(Ramp::Ink, 2));
    p.rect(26, 22, 2, 7, C(Ramp::Ink, 2));
    p.outline();
}

}  // namespace

// Fills four canvas rows from row on. Nine two-cell-tall pieces take columns 0..8 of the first two
// rows: four beds, two bookshelves, two wardrobes, one clock.
void drawFurniture(ArtCanvas& canvas, int row) {
    // Rows one and two: two-cell-tall pieces on the left.
    const Ramp blankets[] = {Ramp::Red, Ramp::Water, Ramp::Leaf, Ramp::Purple};
    int col = 0;
    for (const Ramp b : blankets) {
        Painter p(canvas, col++, row, 1, 2);
        bed(p, b);
    }
    for (std::uint32_t s = 0; s < 2; ++s) {
        Painter p(canvas, col++, row, 1, 2);
        bookshelf(p, s + 1);
    }
    for (const Ramp w : {Ramp::Wood, Ramp::Dirt}) {
        Painter p(canvas, col++, row, 1, 2);
        wardrobe(p, w);
    }
    {
        Painter p(canvas, col++, row, 1, 2);
        clock(p);
    }
    // The rest of those two rows: chairs in four facings, two woods; tables.
    for (int r = 0; r < 2; ++r) {
        // Each of the two rows starts at column 9 and uses 11 cells (4 chairs, stool, 4 tables,
        // bench, drawers), ending at column 19. Row r uses one wood.
        int c = col;
        const Ramp wood = r == 0 ? Ramp::Wood : Ramp::Dirt;
        for (int f = 0; f < 4; ++f) {
            Painter p(canvas, c++, row + r);
            chair(p, wood, f);
        }
        {
            Painter p(canvas, c++, row + r);
            stool(p, wood);
        }
        {
            Painter p(canvas, c++, row + r);
            table(p, wood, Ramp::Count, false);
        }
        {
            Painter p(canvas, c++, row + r);
            table(p, wood, Ramp::Count, true);
        }
        {
            Painter p(canvas, c++, row + r);
            // The cloth tables use Snow and Parchment in the first wood's row and Red and Teal in
            // the second's.
            table(p, wood, r == 0 ? Ramp::Snow : Ramp::Red, false);
        }
        {
            Painter p(canvas, c++, row + r);
            table(p, wood, r == 0 ? Ramp::Parchment : Ramp::Teal, true);
        }
        {
            Painter p(canvas, c++, row + r);
            bench(p, wood);
        }
        {
            Painter p(canvas, c++, row + r);
            drawers(p, wood);
        }
    }
    // Row three: storage, pots, plants.
    int n = 0;
    // Hands out the next cell in canvas row row + r and wraps n at 20 columns. n persists between
    // calls, so cells are placed in call order. Row three uses 19 cells.
    auto cell = [&](int r) {
        Painter p(canvas, n % 20, row + r);
        ++n;
        return p;
    };
    {
        Painter p = cell(2);
        barrel(p, false);
    }
    {
        Painter p = cell(2);
        barrel(p, true);
    }
    {
        Painter p = cell(2);
        crate(p, false);
    }
    {
        Painter p = cell(2);
        crate(p, true);
    }
    for (const Ramp r : {Ramp::ArtCanvas, Ramp::Dirt}) {
        Painter p = cell(2);
        sack(p, r);
    }
    for (const Ramp r : {Ramp::Brick, Ramp::Water, Ramp::Teal, Ramp::Purple}) {
        Painter p = cell(2);
        vase(p, r, 0);
    }
    for (const Ramp r : {Ramp::Orange, Ramp::Slate}) {
        Painter p = cell(2);
        vase(p, r, 1);
    }
    for (const Ramp r : {Ramp::Leaf, Ramp::Grass, Ramp::Pink}) {
        Painter p = cell(2);
        plantPot(p, r);
    }
    {
        Painter p = cell(2);
        candle(p, 1);
    }
    {
        Painter p = cell(2);
        candle(p, 3);
    }
    {
        Painter p = cell(2);
        lamp(p);
    }
    {
        Painter p = cell(2);
        mirror(p);
    }
    // Row four: rugs, hearth and kitchen, grand pieces.
    n = 0;
    // n was just reset, so row four starts at column 0 instead of at column 19 after row three's
    // cells. Row four fills exactly 20 cells: 6 rug parts, 6 single pieces, 6 rug parts, stool,
    // drawers.
    for (const Ramp r : {Ramp::Red, Ramp::Navy})
        for (int part = 0; part < 3; ++part) {
            Painter p = cell(3);
            rug(p, r, part);
        }
    {
        Painter p = cell(3);
        fireplace(p);
    }
    {
        Painter p = cell(3);
        stove(p);
    }
    {
        Painter p = cell(3);
        cauldron(p);
    }
    {
        Painter p = cell(3);
        anvil(p);
    }
    {
        Painter p = cell(3);
        throne(p);
    }
    {
        Painter p = cell(3);
        piano(p);
    }
    for (const Ramp r : {Ramp::Purple, Ramp::Leaf})
        for (int part = 0; part < 3; ++part) {
            Painter p = cell(3);
            rug(p, r, part);
        }
    {
        Painter p = cell(3);
        stool(p, Ramp::Red);
    }
    {
        Painter p = cell(3);
        drawers(p, Ramp::Red);
    }
}

}  // namespace qv::tileset
