/*
 * Paints tree crowns in two steps. drawFoliage builds a list of discs (a centre disc, a ring near
 * the crown's edge and some inner ones), sorts them top to bottom, then lights each pixel with a
 * blend of disc shading and a crown-wide gradient through Painter::lit. dotFoliage then scatters 2
 * x 2 highlight marks, but only where the crown is already opaque, so it must run after
 * drawFoliage.
 */
#include "art/tileset/Foliage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/tileset/Noise.h"

namespace qv::tileset {
namespace {

struct Clump {
    double x, y, r;
};

}  // namespace

void drawFoliage(Painter& p, double cx, double cy, double rx, double ry, const LeafStyle& s) {
    const double pi = 3.14159265358979;
    std::vector<Clump> clumps;
    const double base = std::min(rx, ry) * s.clumpSize;
    clumps.push_back({cx, cy, std::min(rx, ry) * 0.75});
    // The ring has at least 6 discs and grows with the crown; with rx = ry = 13 it has 26 / 2.6 =
    // 10.
    const int ring = std::max(6, static_cast<int>((rx + ry) / 2.6));
    for (int i = 0; i < ring; ++i) {
        const double a = 2 * pi * i / ring + random01(i, 0, s.seed) * 0.5;
        const double r = base * (0.85 + 0.35 * random01(i, 1, s.seed));
        // Setting each disc's centre in by its own radius keeps ring discs inside the crown's
        // ellipse.
        clumps.push_back({cx + std::cos(a) * (rx - r), cy + std::sin(a) * (ry - r), r});
    }
    // Inner clumps give the crown some depth.
    for (int i = 0; i < ring / 2; ++i) {
        const double a = 2 * pi * random01(i, 2, s.seed);
        const double d = 0.45 * random01(i, 3, s.seed);
        clumps.push_back({cx + std::cos(a) * rx * d, cy + std::sin(a) * ry * d, base * 0.9});
    }
    // Lower clumps overlap the ones above them.
    std::sort(clumps.begin(), clumps.end(), [](const Clump& a, const Clump& b) { return a.y < b.y; });
    // Light comes from the upper left and toward the viewer. The vector's length is about 1 (0.30
    // + 0.42 + 0.27 ≈ 0.995).
    const double lx = -0.55, ly = -0.65, lz = 0.52;
    for (const Clump& c : clumps) {
        for (int y = static_cast<int>(c.y - c.r - 1); y <= c.y + c.r + 1; ++y)
            for (int x = static_cast<int>(c.x - c.r - 1); x <= c.x + c.r + 1; ++x) {
                const double nx = (x + 0.5 - c.x) / c.r, ny = (y + 0.5 - c.y) / c.r;
                const double d2 = nx * nx + ny * ny;
                if (d2 > 1.0) continue;
                const double nz = std::sqrt(1 - d2);
                // The dot product of the disc's sphere normal with the light, clamped at 0, so
                // pixels facing away get no local light.
                const double local = std::max(0.0, nx * lx + ny * ly + nz * lz);
                const double gx = (x + 0.5 - cx) / rx, gy = (y + 0.5 - cy) / ry;
                // The global term is 1 at the crown's upper left (gx = gy = -1 gives 1.55,
                // clamped) and 0 at the lower right (-0.45, clamped).
                const double global = std::clamp(0.55 - 0.45 * gx - 0.55 * gy, 0.0, 1.0);
                const double grain = (random01(x, y, s.seed + 5) - 0.5) * 0.12;
                // Mixes 42% disc shading and 58% crown gradient with grain of ±0.06.
                p.lit(x, y, s.ramp, s.lo, s.hi, 0.42 * local + 0.58 * global + grain);
            }
    }
}

void dotFoliage(Painter& p, double cx, double cy, double rx, double ry, Ramp ramp, int shade, int count,
                std::uint32_t seed) {
    for (int i = 0; i < count; ++i) {
        // Taking the square root of the radius spreads dots evenly over the area; d stops at 0.8
        // so dots stay away from the edge.
        const double a = 6.2831853 * random01(i, 0, seed), d = std::sqrt(random01(i, 1, seed)) * 0.8;
        const int x = static_cast<int>(cx + std::cos(a) * rx * d), y = static_cast<int>(cy + std::sin(a) * ry * d);
        // Skips any dot whose top-left or bottom-right pixel is not already painted, so dots never
        // leave the crown.
        if (!p.opaque(x, y) || !p.opaque(x + 1, y + 1)) continue;
        p.px(x, y, C(ramp, shade + 1));
        p.px(x + 1, y, C(ramp, shade));
        p.px(x, y + 1, C(ramp, shade - 1));
        p.px(x + 1, y + 1, C(ramp, shade - 2));
    }
}

}  // namespace qv::tileset
