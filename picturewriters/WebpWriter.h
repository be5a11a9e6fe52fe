#pragma once
// WebP files made by libwebp's own encoder, lossy or lossless, from red,
// green, blue and alpha bytes.
#include "picture/Picture.h"

namespace qv::writers {

enum class WebpCoding { Lossy, Lossless };

// rgba holds width * height pixels, rows from the top. Lossy coding at
// quality 0-100; a picture whose alpha is 255 everywhere is written without
// alpha. Empty when the encoder refuses.
Bytes writeWebp(const Bytes& rgba, int width, int height, WebpCoding coding, float quality = 80);

}  // namespace qv::writers
