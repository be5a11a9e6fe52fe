#pragma once
// The drawing operations the editor performs on canvases.
#include <cstdint>
#include <optional>

#include "editor/Canvas.h"
#include "editor/PictureStore.h"

namespace qv {

inline constexpr std::uint32_t kWhite = 0xFFFFFF;  // the transparent colour of every stamp

// Copies the width x height block at (left, top) of the source to (0, 0) of
// the target, pixel for pixel. Nothing happens for an empty rectangle or one
// wholly outside the source. Parts of the block outside the source's drawing
// area arrive as white, so that a stamp leaves the map alone there.
void copyRegion(const Canvas& source, std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                Canvas& target);

// Draws a picture one to one with its top-left pixel at (left, top). Pixels
// whose colour equals the transparent colour exactly (0xRRGGBB), and pixels
// an icon's mask marks transparent, are left out. With overwritten, the
// block of the canvas the picture covers (cut at the canvas's edges) is
// copied there first, row after row: what undo needs, taken in the same
// pass. True when a pixel changed.
bool drawPicture(Canvas& canvas, const PictureStore& store, PictureNumber number, std::int32_t left, std::int32_t top,
                 std::optional<std::uint32_t> transparent, std::uint32_t* overwritten = nullptr);

// The 24-bit BMP file of the canvas's whole surface; empty bytes on failure.
Bytes takePicture(const Canvas& canvas);

// Decodes picture bytes into the store; 0 when they give no picture.
PictureNumber loadPicture(PictureStore& store, const Bytes& bytes);

}  // namespace qv
