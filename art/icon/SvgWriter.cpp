/*
 * Writes an IconImage as SVG text, run-length encoded along each row. Each run of equal RGBA
 * pixels becomes one rect one pixel high. Fully transparent runs are skipped, and any alpha other
 * than 255 is added as fill-opacity.
 */
#include "art/icon/SvgWriter.h"

#include <cstdio>

namespace qv::icon {

std::string pixelArtSvg(const IconImage& image) {
    const int n = image.size;
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(n) + "\" height=\"" +
           std::to_string(n) + "\" viewBox=\"0 0 " + std::to_string(n) + " " + std::to_string(n) +
           "\" shape-rendering=\"crispEdges\">\n";
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n;) {
            const Rgba c = image.pixels[static_cast<std::size_t>(y) * n + x];
            // A run extends while all four channels match, so shadow pixels of alpha 96 and 48
            // never merge into one rect.
            int run = 1;
            while (x + run < n && image.pixels[static_cast<std::size_t>(y) * n + x + run] == c) ++run;
            if (c.a != 0) {
                char rect[160];
                std::snprintf(rect, sizeof rect,
                              "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"1\" fill=\"#%02x%02x%02x\"", x, y, run,
                              c.r, c.g, c.b);
                svg += rect;
                if (c.a != 255) {
                    // %.3g keeps three significant digits, so alpha 96 is written as 0.376.
                    std::snprintf(rect, sizeof rect, " fill-opacity=\"%.3g\"", c.a / 255.0);
                    svg += rect;
                }
                svg += "/>\n";
            }
            x += run;
        }
    }
    svg += "</svg>\n";
    return svg;
}

}  // namespace qv::icon
