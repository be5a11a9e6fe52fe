#pragma once
// The decoder of each picture kind, behind decodePicture. Each returns
// Refusal::None with the picture filled in, or the reason it refused the
// bytes; allocation failures surface as std::bad_alloc, which decodePicture
// turns into Refusal::OutOfMemory.
#include <cstdint>
#include <span>

#include "picture/Picture.h"
#include "picture/PictureFiles.h"
#include "picture/SideBySide.h"

namespace qv::detail {

class DecodeTarget;

// The BMP, JPEG and PNG decoders work a batch of rows at a time, into a picture
// or to a sink, and split a large picture between two threads where threads
// allows it; the pixels are the same either way.
Refusal decodeBmp(std::span<const std::uint8_t> bytes, DecodeTarget& target, Threads threads = Threads::PerCore);
Refusal decodeJpeg(std::span<const std::uint8_t> bytes, DecodeTarget& target, Threads threads = Threads::PerCore);
// PNG rows depend on the row above; threads lets a second thread convert
// rows while the first unfilters the next ones. Data is inflated whole
// where it fits in the working memory allowed, else a batch at a time;
// streamed asks for the latter whatever the size (for tests).
enum class PngInflation { AsFits, Streamed };
Refusal decodePng(std::span<const std::uint8_t> bytes, DecodeTarget& target, Threads threads = Threads::PerCore,
                  PngInflation inflation = PngInflation::AsFits);
Refusal decodeGif(std::span<const std::uint8_t> bytes, Picture& picture);
Refusal decodeWebp(std::span<const std::uint8_t> bytes, Picture& picture);
// kind is Icon or Cursor; both are laid out alike.
Refusal decodeIcon(std::span<const std::uint8_t> bytes, PictureKind kind, Picture& picture);
Refusal decodePcx(std::span<const std::uint8_t> bytes, Picture& picture);

// Empty when a side is below 1, TooLarge beyond kMaxPicturePixels, else None.
Refusal checkPictureSize(std::int64_t width, std::int64_t height);

// When a new picture's pages are faulted in: all at once as it is allocated,
// or by each thread that writes rows, for its own rows (faultInRows).
enum class FaultIn { AtOnce, ByWriters };

// Sets kind and size and allocates the pixels, leaving them unset: every
// decoder writes each pixel once. Refuses, with nothing allocated, as
// checkPictureSize does.
Refusal allocatePicture(Picture& picture, PictureKind kind, std::int64_t width, std::int64_t height,
                        FaultIn faultIn = FaultIn::AtOnce);
// Faults in the pages of rows [first, end) of the picture, ahead of writing them.
void faultInRows(Picture& picture, std::uint64_t first, std::uint64_t end);

}  // namespace qv::detail
