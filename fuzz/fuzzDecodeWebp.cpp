// WebP bytes through decodePicture with the container's size field made
// right first: libwebp stops at a RIFF size that disagrees with the bytes,
// and this target is for what lies behind it (the header bound, the lossy
// and lossless streams, alpha). Inputs that are not WebP are made so.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "FuzzCheck.h"
#include "picture/PictureFiles.h"

using qv::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WEBP", 4) != 0) {
        static const std::uint8_t kHead[12] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E', 'B', 'P'};
        bytes.insert(bytes.begin(), kHead, kHead + 12);
    }
    const std::uint64_t riffSize = bytes.size() - 8;
    for (int i = 0; i < 4; ++i) bytes[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(riffSize >> (8 * i));

    require(qv::sniffPictureKind(bytes) == qv::PictureKind::Webp, "RIFF....WEBP is WebP");
    qv::Refusal why = qv::Refusal::None;
    const std::optional<qv::Picture> picture = qv::decodePicture(bytes, why);
    require((why == qv::Refusal::None) == picture.has_value(), "a picture exactly when no reason is given");
    require(qv::refusalName(why) != "unknown", "every reason has a name");
    if (!picture) return 0;
    require(picture->kind == qv::PictureKind::Webp, "a WebP picture");
    const std::uint64_t pixels =
        static_cast<std::uint64_t>(picture->width) * static_cast<std::uint64_t>(picture->height);
    require(picture->width > 0 && picture->height > 0 && pixels <= qv::kMaxPicturePixels, "a size within the limits");
    require(picture->rgb.size() == pixels * 3, "three colour bytes per pixel");
    require(picture->mask.empty(), "no mask");
    // The decoder's bound: 2048 x 2048 always, beyond it 65536 pixels a byte at most.
    require(pixels <= (std::uint64_t{1} << 22) || pixels / 65536 <= bytes.size(),
            "no more pixels than the data can describe");
    volatile std::uint8_t last = picture->rgb.back();
    (void)last;
    return 0;
}
