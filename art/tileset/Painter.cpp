/*
 * Implements the Painter drawing operations, and every pixel write goes through px, so anything
 * outside the painter's rectangle is dropped and reads outside it come back clear. Shaded fills
 * compute a brightness per pixel and pass it to ditheredShade. That function maps the brightness
 * onto a shade range of a palette ramp and uses the 4x4 ordered-dither matrix near the middle of
 * each step. The editing passes (shiftShade, recolour, outline, mirror and flip) read back what
 * earlier calls drew, so they belong after the shapes they act on. outline rings only the pixels
 * that are opaque at the moment it runs.
 */
#include "art/tileset/Painter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "art/tileset/Noise.h"

namespace qv::tileset {
namespace {

// Picks a shade between lo and hi for brightness v in [0, 1], dithering
// between the two nearest shades.
std::uint8_t ditheredShade(Ramp ramp, int lo, int hi, double v, int x, int y) {
    v = std::clamp(v, 0.0, 1.0);
    // pos counts steps from lo toward hi and goes negative when hi < lo; the final clamp accepts
    // either order. Example with lo=1, hi=6 and v=0.5: pos=2.5 and frac=0.5, so the Bayer
    // threshold picks shade 3 or 4. With v=0.2, pos=1.0 and the pixel gets a flat shade 2.
    const double pos = v * (hi - lo);
    const double frac = pos - std::floor(pos);
    // Keep most pixels on a flat shade: dither only near the middle of a step.
    const int step = (frac > 0.35 && frac < 0.65) ? (bayer4(x, y) < 0.5 ? 1 : 0) : (frac >= 0.65 ? 1 : 0);
    // Fractions of 0.65 and above round up to the next shade, and those of 0.35 and below round
    // down.
    const int shade = lo + static_cast<int>(std::floor(pos)) + step;
    return C(ramp, std::clamp(shade, std::min(lo, hi), std::max(lo, hi)));
}

}  // namespace

// The dither threshold uses painter-local x and y, so the pattern lines up with this rectangle's
// origin.
void Painter::lit(int x, int y, Ramp ramp, int lo, int hi, double v) { px(x, y, ditheredShade(ramp, lo, hi, v, x, y)); }

void Painter::rect(int x, int y, int w, int h, std::uint8_t c) {
    // Loop bounds are clipped to the rectangle first, so a huge or negative rect does no work
    // outside it; a w or h of zero or less draws nothing.
    for (int j = std::max(0, y); j < std::min(h_, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(w_, x + w); ++i) px(i, j, c);
}

// Corners are written by both a horizontal and a vertical edge.
void Painter::frame(int x, int y, int w, int h, std::uint8_t c) {
    hline(x, x + w - 1, y, c);
    hline(x, x + w - 1, y + h - 1, c);
    vline(x, y, y + h - 1, c);
    vline(x + w - 1, y, y + h - 1, c);
}

void Painter::line(int x0, int y0, int x1, int y1, std::uint8_t c) {
    // Integer Bresenham for all octants: dy is kept negative so that err tracks both axes, and
    // each step moves x, y or both. Both endpoints are drawn; for example, (0,0) to (3,1) plots
    // (0,0), (1,0), (2,1) and (3,1).
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        px(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

// Tests each pixel centre against the normalised ellipse equation over a bounding box padded by
// one pixel. The start casts truncate, and px drops any pixel that falls off the rectangle.
void Painter::ellipse(double cx, double cy, double rx, double ry, std::uint8_t c) {
    for (int y = static_cast<int>(cy - ry - 1); y <= cy + ry + 1; ++y)
        for (int x = static_cast<int>(cx - rx - 1); x <= cx + rx + 1; ++x) {
            const double nx = (x + 0.5 - cx) / rx, ny = (y + 0.5 - cy) / ry;
            if (nx * nx + ny * ny <= 1.0) px(x, y, c);
        }
}

// Even-odd scanline fill over every row of the rectangle. Each edge that crosses a row's centre
// line adds one x. The crossing test is half-open, so a vertex shared by two edges counts once and
// horizontal edges are never divided through.
void Painter::polygon(std::initializer_list<std::pair<double, double>> points, std::uint8_t c) {
    const std::vector<std::pair<double, double>> p(points);
    for (int y = 0; y < h_; ++y) {
        const double sy = y + 0.5;
        std::vector<double> xs;
        for (std::size_t i = 0; i < p.size(); ++i) {
            const auto [ax, ay] = p[i];
            const auto [bx, by] = p[(i + 1) % p.size()];
            if ((ay <= sy && by > sy) || (by <= sy && ay > sy)) xs.push_back(ax + (sy - ay) / (by - ay) * (bx - ax));
        }
        std::sort(xs.begin(), xs.end());
        // Fills the pixels whose centres lie inside each sorted pair. For example, a span of
        // 2.3..5.6 starts at ceil(1.8)=2 and stops after 5, because 6.5 exceeds 5.6.
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int x = static_cast<int>(std::ceil(xs[i] - 0.5)); x + 0.5 <= xs[i + 1]; ++x) px(x, y, c);
    }
}

void Painter::shadedEllipse(double cx, double cy, double rx, double ry, Ramp ramp, int lo, int hi) {
    // The light points toward the upper left and toward the viewer, with y growing downward, and
    // len normalises it. Each pixel gets a hemisphere normal (nx, ny, nz) and a Lambert term. The
    // term is offset by 0.1 so the dark side stays above the bottom shade, and the peak of 1.05 is
    // clamped by ditheredShade.
    const double lx = -0.5, ly = -0.62, lz = 0.6;
    const double len = std::sqrt(lx * lx + ly * ly + lz * lz);
    for (int y = static_cast<int>(cy - ry - 1); y <= cy + ry + 1; ++y)
        for (int x = static_cast<int>(cx - rx - 1); x <= cx + rx + 1; ++x) {
            const double nx = (x + 0.5 - cx) / rx, ny = (y + 0.5 - cy) / ry;
            const double d2 = nx * nx + ny * ny;
            if (d2 > 1.0) continue;
            const double nz = std::sqrt(1.0 - d2);
            const double lit = std::max(0.0, (nx * lx + ny * ly + nz * lz) / len);
            px(x, y, ditheredShade(ramp, lo, hi, 0.1 + 0.95 * lit, x, y));
        }
}

void Painter::shadedColumn(int x, int y, int w, int h, Ramp ramp, int lo, int hi) {
    for (int i = 0; i < w; ++i) {
        const double u = (i + 0.5) / w * 2 - 1;  // -1 at the left edge
        // At u=0, lit is 0.7, and near the left edge it is about 0.55. It peaks near 0.89 at
        // u≈-0.62 and clamps to 0 right of u≈0.79, so the brightest band sits left of centre.
        const double lit = std::max(0.0, -u * 0.55 + std::sqrt(std::max(0.0, 1 - u * u)) * 0.7);
        for (int j = 0; j < h; ++j) px(x + i, y + j, ditheredShade(ramp, lo, hi, lit, x + i, y + j));
    }
}

void Painter::gradient(int x, int y, int w, int h, Ramp ramp, int lo, int hi) {
    for (int j = 0; j < h; ++j) {
        // Row 0 gets v=1 (shade hi) and the last row gets v=0 (shade lo); the h==1 case avoids a
        // division by zero.
        const double v = h == 1 ? 1.0 : 1.0 - static_cast<double>(j) / (h - 1);
        for (int i = 0; i < w; ++i) px(x + i, y + j, ditheredShade(ramp, lo, hi, v, x + i, y + j));
    }
}

void Painter::texture(int x, int y, int w, int h, Ramp ramp, int lo, int hi, std::uint32_t seed) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            // Noise is sampled at painter-local coordinates, so its 32-pixel period is counted
            // from this rectangle. (n-0.2)/0.6 stretches the values 0.2..0.8 over the whole shade
            // range, and ditheredShade clamps anything outside that.
            const double n = fractalNoise(i, j, seed);
            px(i, j, ditheredShade(ramp, lo, hi, (n - 0.2) / 0.6, i, j));
        }
}

// density is the chance that each pixel is painted: 0 paints none and 1 paints all. The positions
// depend only on seed and local position.
void Painter::speckle(int x, int y, int w, int h, std::uint8_t c, double density, std::uint32_t seed) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (random01(i, j, seed) < density) px(i, j, c);
}

// Paints the pixels where i+j+phase is even, so phase 1 selects the opposite squares to phase 0.
void Painter::checker(int x, int y, int w, int h, std::uint8_t c, int phase) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (((i + j + phase) & 1) == 0) px(i, j, c);
}

// Transparent pixels are skipped, so only drawn art changes. Each pixel keeps its ramp while its
// shade index moves by delta, and ArtPalette::at receives the result as computed.
void Painter::shiftShade(int x, int y, int w, int h, int delta) {
    const ArtPalette& pal = ArtPalette::get();
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            const std::uint8_t c = get(i, j);
            if (c == kClear) continue;
            px(i, j, pal.at(pal.rampOf(c), pal.shadeOf(c) + delta));
        }
}

// Covers the whole painter rectangle, not a sub-area.
void Painter::recolour(std::uint8_t from, std::uint8_t to) {
    for (int j = 0; j < h_; ++j)
        for (int i = 0; i < w_; ++i)
            if (get(i, j) == from) px(i, j, to);
}

// Runs in two passes: outline colours are gathered into ink first and written afterwards. Fresh
// outline pixels therefore do not count as opaque neighbours, and the ring stays one pixel thick.
void Painter::outline() {
    const ArtPalette& pal = ArtPalette::get();
    std::vector<std::uint8_t> ink(static_cast<std::size_t>(w_) * h_, kClear);
    static constexpr int dirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            if (opaque(x, y)) continue;
            for (const auto& d : dirs) {
                // The first opaque neighbour in the order right, left, down, up picks the colour.
                // Reads past the rectangle return clear, so no outline is taken from a
                // neighbouring cell.
                const std::uint8_t n = get(x + d[0], y + d[1]);
                if (n == kClear) continue;
                // Dark ramps outline in ink so the edge still reads.
                const Ramp r = pal.rampOf(n);
                // Both branches use shade 0: of the Ink ramp, or of the neighbour's own ramp.
                ink[static_cast<std::size_t>(y) * w_ + x] = (r == Ramp::Ink) ? C(Ramp::Ink, 0) : pal.at(r, 0);
                break;
            }
        }
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if (ink[static_cast<std::size_t>(y) * w_ + x] != kClear)
                px(x, y, ink[static_cast<std::size_t>(y) * w_ + x]);
}

// Overwrites the right half with the left half; for odd widths the middle column is left as it
// was.
void Painter::mirrorLeftToRight() {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_ / 2; ++x) px(w_ - 1 - x, y, get(x, y));
}

// Swaps mirrored pairs, so no pixel is lost; for odd widths the middle column stays put.
void Painter::flipHorizontally() {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_ / 2; ++x) {
            const std::uint8_t a = get(x, y), b = get(w_ - 1 - x, y);
            px(x, y, b);
            px(w_ - 1 - x, y, a);
        }
}

}  // namespace qv::tileset
