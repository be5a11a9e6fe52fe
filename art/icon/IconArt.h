#pragma once
// The application icon: four tiles of a map in the default tileset's style:
// a tree on grass, a red roof, a pond, and the tree stamped once more under
// the gold frame of the brush.
// Each size is drawn at its own pixel size, so small icons stay crisp
// instead of being shrunk from a large one.
#include <cstdint>
#include <vector>

namespace qv::icon {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

struct IconImage {
    int size = 0;
    std::vector<Rgba> pixels;  // size x size, rows from the top
};

// The sizes drawn by hand; larger ones are whole-number enlargements.
inline constexpr int kDrawnSizes[] = {16, 24, 32, 48, 64};

// Draws the icon at one of kDrawnSizes; an empty image for any other size.
IconImage drawIcon(int size);

// Each pixel repeated factor times in both directions: stays crisp.
IconImage enlarge(const IconImage& image, int factor);

}  // namespace qv::icon
