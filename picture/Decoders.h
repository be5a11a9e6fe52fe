#pragma once
// The decoder of each picture kind, behind decodePicture. Each returns
// Refusal::None with the picture filled in, or the reason it refused the
// bytes; allocation failures surface as std::bad_alloc, which decodePicture
// turns into Refusal::OutOfMemory.
#include <cstdint>
#include <span>

#include "picture/Picture.h"
#include "picture/PictureFiles.h"

namespace qv::detail {

Refusal decodeBmp(std::span<const std::uint8_t> bytes, Picture& picture);
Refusal decodeJpeg(std::span<const std::uint8_t> bytes, Picture& picture);
Refusal decodeGif(std::span<const std::uint8_t> bytes, Picture& picture);
// kind is Icon or Cursor; both are laid out alike.
Refusal decodeIcon(std::span<const std::uint8_t> bytes, PictureKind kind, Picture& picture);
Refusal decodePcx(std::span<const std::uint8_t> bytes, Picture& picture);

// Empty when a side is below 1, TooLarge beyond kMaxPicturePixels, else None.
Refusal checkPictureSize(std::int64_t width, std::int64_t height);

// Sets kind and size and allocates the pixels, leaving them unset: every
// decoder writes each pixel once. Refuses, with nothing allocated, as
// checkPictureSize does.
Refusal allocatePicture(Picture& picture, PictureKind kind, std::int64_t width, std::int64_t height);

}  // namespace qv::detail
