/*
 * Pixel operations between canvases and pictures: copying a rectangle of one canvas's drawing area
 * to the top-left of another, drawing a stored picture onto a canvas, encoding a canvas's surface,
 * and decoding bytes into a picture store. The drawing calls write the target surface directly,
 * then report the touched rectangle through changed.
 */
#include "editor/CanvasOps.h"

#include <algorithm>
#include <new>

#include "picture/PictureFiles.h"

namespace qv {
namespace {

// Fill for target pixels whose source pixel lies outside the source's drawing area or surface.
constexpr std::uint32_t kWhitePixel = kOpaque | kWhite;

}  // namespace

void copyRegion(const Canvas& source, std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                Canvas& target) {
    if (width <= 0 || height <= 0) return;
    const std::int64_t srcW = source.clientWidth();
    const std::int64_t srcH = source.clientHeight();
    // A rectangle wholly outside the source leaves the target untouched and signals nothing.
    if (std::int64_t{left} + width < 0 || std::int64_t{top} + height < 0 || left > srcW || top > srcH) return;

    const Surface& src = source.pixels();
    Surface& dst = target.pixels();
    // Source pixels that exist: inside the drawing area and the surface.
    const std::int64_t validW = std::min<std::int64_t>(srcW, src.width);
    const std::int64_t validH = std::min<std::int64_t>(srcH, src.height);
    const std::int32_t rows = static_cast<std::int32_t>(std::min<std::int64_t>(height, dst.height));
    const std::int32_t cols = static_cast<std::int32_t>(std::min<std::int64_t>(width, dst.width));
    for (std::int32_t y = 0; y < rows; ++y) {
        std::uint32_t* out = dst.row(y);
        const std::int64_t sy = std::int64_t{top} + y;
        if (sy < 0 || sy >= validH) {
            std::fill(out, out + cols, kWhitePixel);
            continue;
        }
        const std::uint32_t* in = src.row(static_cast<std::int32_t>(sy));
        // Split the row into the part before, inside and after the source.
        const std::int64_t firstInside = std::clamp<std::int64_t>(-std::int64_t{left}, 0, cols);
        const std::int64_t endInside = std::clamp<std::int64_t>(validW - left, firstInside, cols);
        std::fill(out, out + firstInside, kWhitePixel);
        std::copy(in + left + firstInside, in + left + endInside, out + firstInside);
        std::fill(out + endInside, out + cols, kWhitePixel);
    }
    target.changed({0, 0, cols, rows});
}

bool drawPicture(Canvas& canvas, const PictureStore& store, PictureNumber number, std::int32_t left, std::int32_t top,
                 std::optional<std::uint32_t> transparent, std::uint32_t* overwritten) {
    const Picture* picture = store.find(number);
    if (!picture || picture->width < 1 || picture->height < 1) return false;
    Surface& dst = canvas.pixels();
    const std::int64_t x0 = std::max<std::int64_t>(0, left);
    const std::int64_t y0 = std::max<std::int64_t>(0, top);
    const std::int64_t x1 = std::min<std::int64_t>(dst.width, std::int64_t{left} + picture->width);
    const std::int64_t y1 = std::min<std::int64_t>(dst.height, std::int64_t{top} + picture->height);
    // No picture, an empty one, or one wholly off the surface returns false without signalling a
    // change.
    if (x0 >= x1 || y0 >= y1) return false;

    const bool keyed = transparent.has_value();
    // The key is compared as an opaque pixel, so only its low 24 bits matter.
    const std::uint32_t key = kOpaque | (transparent.value_or(0) & 0xFFFFFFu);
    bool changed = false;
    for (std::int64_t y = y0; y < y1; ++y) {
        std::uint32_t* out = dst.row(static_cast<std::int32_t>(y));
        // When given, overwritten receives the clipped rectangle's old pixels row by row before
        // they are drawn over, so it must hold (x1 - x0) * (y1 - y0) values.
        if (overwritten) overwritten = std::copy(out + x0, out + x1, overwritten);
        for (std::int64_t x = x0; x < x1; ++x) {
            const std::int64_t index = (y - top) * picture->width + (x - left);
            if (picture->transparentAt(index)) continue;
            const std::uint8_t* p = &picture->rgb[static_cast<std::size_t>(index) * 3];
            const std::uint32_t colour = rgbPixel(p[0], p[1], p[2]);
            if (keyed && colour == key) continue;
            // The result is true only when some pixel's value really changed; the rectangle is
            // signalled either way.
            changed |= out[x] != colour;
            out[x] = colour;
        }
    }
    canvas.changed({static_cast<std::int32_t>(x0), static_cast<std::int32_t>(y0), static_cast<std::int32_t>(x1 - x0),
                    static_cast<std::int32_t>(y1 - y0)});
    return changed;
}

Bytes takePicture(const Canvas& canvas) { return encodeBmp24(canvas.pixels()); }

PictureNumber loadPicture(PictureStore& store, const Bytes& bytes) {
    if (bytes.empty()) return 0;
    auto picture = decodePicture(bytes);
    // Empty or undecodable bytes, and a store that runs out of memory, all give 0.
    if (!picture) return 0;
    try {
        return store.add(std::move(*picture));
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

}  // namespace qv
