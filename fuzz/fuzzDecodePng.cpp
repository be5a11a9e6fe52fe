// PNG bytes through decodePicture with every chunk's CRC made right first:
// random mutations otherwise stop at the CRC check of the chunk they touch,
// and this target is for what lies behind it (the header's fields, the
// chunk walk, inflating, filters, interlace, colours). A chunk walk of its
// own finds the chunks; where it loses its way the rest is left as it is.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "FuzzCheck.h"
#include "picture/PictureFiles.h"

using qv::fuzz::require;

namespace {

std::uint32_t big32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | std::uint32_t{p[3]};
}

void repairCrcs(std::vector<std::uint8_t>& b) {
    for (std::size_t at = 8; at + 12 <= b.size();) {
        const std::uint64_t length = big32(&b[at]);
        if (length > b.size() - at - 12) return;
        const uLong crc = crc32(crc32(0, Z_NULL, 0), &b[at + 4], static_cast<uInt>(length + 4));
        const std::size_t crcAt = at + 8 + static_cast<std::size_t>(length);
        for (int i = 0; i < 4; ++i)
            b[crcAt + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
        at = crcAt + 4;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    repairCrcs(bytes);
    qv::Refusal why = qv::Refusal::None;
    const std::optional<qv::Picture> picture = qv::decodePicture(bytes, why);
    require((why == qv::Refusal::None) == picture.has_value(), "a picture exactly when no reason is given");
    require(qv::refusalName(why) != "unknown", "every reason has a name");
    if (!picture) return 0;
    const qv::PictureKind kind = qv::sniffPictureKind(bytes);
    require(picture->kind == kind, "the picture's kind is the kind its first bytes tell");
    const std::uint64_t pixels =
        static_cast<std::uint64_t>(picture->width) * static_cast<std::uint64_t>(picture->height);
    require(picture->width > 0 && picture->height > 0 && pixels <= qv::kMaxPicturePixels, "a size within the limits");
    require(picture->rgb.size() == pixels * 3, "three colour bytes per pixel");
    // Deflate gives at most 1032 bytes a byte, and a byte holds at most 8 pixels.
    if (kind == qv::PictureKind::Png)
        require(pixels <= std::uint64_t{size} * 1032 * 8, "no more pixels than the data can describe");
    volatile std::uint8_t last = picture->rgb.back();
    (void)last;
    return 0;
}
