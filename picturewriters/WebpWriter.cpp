/*
 * Encodes RGBA bytes with libwebp's lossless or lossy RGBA encoder at a stride of width * 4, then
 * copies the result before releasing libwebp's buffer with WebPFree.
 */
#include "picturewriters/WebpWriter.h"

#include <webp/encode.h>

namespace qv::writers {

Bytes writeWebp(const Bytes& rgba, int width, int height, WebpCoding coding, float quality) {
    std::uint8_t* out = nullptr;
    const std::size_t size = coding == WebpCoding::Lossless
                                 ? WebPEncodeLosslessRGBA(rgba.data(), width, height, width * 4, &out)
                                 : WebPEncodeRGBA(rgba.data(), width, height, width * 4, quality, &out);
    Bytes file(out, out + size);
    WebPFree(out);
    return file;
}

}  // namespace qv::writers
