/*
 * Fills a rectangle with packed stones by giving each pixel to the nearest of a set of jittered
 * points, one per grid cell of spacing pixels, searched over the 5 by 5 cells around it. Where the
 * nearest and second-nearest distances differ by less than 1.1, the pixel becomes mortar.
 * Otherwise it takes a shade from its stone's own random tone, lit toward the upper left. Points
 * are hashed from cell indices wrapped modulo 32 / spacing, so spacing must stay between 1 and 32
 * for the cell count to be nonzero.
 */
#include "art/tileset/StonePattern.h"

#include <cmath>
#include <limits>

#include "art/tileset/Noise.h"

namespace qv::tileset {

void drawStones(Painter& p, int x0, int y0, int w, int h, const StoneStyle& s) {
    const int cellsX = 32 / s.spacing, cellsY = 32 / s.spacing;
    auto point = [&](int cx, int cy, double& px, double& py) {
        // The double modulo keeps negative cells in range: cx = -1 with 4 cells wraps to 3.
        const int wx = ((cx % cellsX) + cellsX) % cellsX, wy = ((cy % cellsY) + cellsY) % cellsY;
        px = (cx + 0.5 + (random01(wx, wy, s.seed) - 0.5) * s.jitter) * s.spacing;
        py = (cy + 0.5 + (random01(wx, wy, s.seed + 7) - 0.5) * s.jitter) * s.spacing;
    };
    const std::uint8_t mortar = s.mortar == kClear ? C(s.ramp, 0) : s.mortar;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const double fx = x + 0.5, fy = y + 0.5;
            const int gx = static_cast<int>(std::floor(fx / s.spacing)),
                      gy = static_cast<int>(std::floor(fy / s.spacing));
            double best = std::numeric_limits<double>::max(), second = best;
            int bestX = 0, bestY = 0;
            double bestDx = 0, bestDy = 0;
            for (int cy = gy - 2; cy <= gy + 2; ++cy)
                for (int cx = gx - 2; cx <= gx + 2; ++cx) {
                    double px, py;
                    point(cx, cy, px, py);
                    // Dividing dx by stretchX shortens horizontal distances, so the stones grow
                    // wider than tall.
                    const double dx = (fx - px) / s.stretchX, dy = fy - py;
                    const double d = std::sqrt(dx * dx + dy * dy);
                    if (d < best) {
                        second = best;
                        best = d;
                        bestX = cx;
                        bestY = cy;
                        bestDx = dx;
                        bestDy = dy;
                    } else if (d < second) {
                        second = d;
                    }
                }
            const double edge = second - best;
            if (edge < 1.1) {
                p.px(x, y, mortar);
                continue;
            }
            const int wx = ((bestX % cellsX) + cellsX) % cellsX, wy = ((bestY % cellsY) + cellsY) % cellsY;
            // Each stone has its own tone; its upper left catches the light
            // and its lower right edge falls into shadow.
            const double tone = random01(wx, wy, s.seed + 13);
            // The tone sets a base of 0.35 to 0.75, and pixels below and right of their point
            // darken. For example, dx + dy = 4 at spacing 8 subtracts 0.3125.
            double v = 0.35 + 0.4 * tone - (bestDx + bestDy) / (s.spacing * 1.6);
            if (edge < 2.2 && (bestDx + bestDy) > 0) v -= 0.35;
            if (edge < 2.2 && (bestDx + bestDy) < 0) v += 0.25;
            v = std::fmin(std::fmax(v, 0.0), 0.999);
            // Keeping v below 1 holds the shade within lo to hi. With lo = 4 and hi = 9, v = 0.999
            // gives 4 + 5 = 9.
            const int shade = s.lo + static_cast<int>(v * (s.hi - s.lo + 1));
            p.px(x, y, C(s.ramp, shade));
        }
}

}  // namespace qv::tileset
