// Any bytes through decodePictureRows into a sink that takes rows in any
// order, so that large BMP and JPEG pictures come from two threads at once:
// the refusal a whole decode gives, and for a picture, every row exactly
// once, inside the picture, with the pixels a whole decode gives.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "FuzzCheck.h"
#include "picture/PictureFiles.h"
#include "picture/RowSink.h"

using qv::fuzz::require;

namespace {

class AnyOrderSink : public qv::RowSink {
public:
    bool begin(qv::PictureKind pictureKind, std::int32_t pictureWidth, std::int32_t pictureHeight) override {
        require(!begun, "begin comes once");
        require(pictureWidth > 0 && pictureHeight > 0, "a begun picture has pixels");
        begun = true;
        kind = pictureKind;
        width = pictureWidth;
        height = pictureHeight;
        rgb.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3, 0);
        seen.assign(static_cast<std::size_t>(height), 0);
        return true;  // any order, from either thread
    }

    void rows(std::int32_t first, std::int32_t count, const std::uint8_t* data) override {
        const std::lock_guard lock(mutex);
        require(begun, "no row before begin");
        require(first >= 0 && count > 0 && first <= height - count, "rows inside the picture");
        const std::size_t stride = static_cast<std::size_t>(width) * 3;
        for (std::int32_t row = first; row < first + count; ++row) {
            require(seen[static_cast<std::size_t>(row)] == 0, "each row once");
            seen[static_cast<std::size_t>(row)] = 1;
        }
        std::memcpy(rgb.data() + static_cast<std::size_t>(first) * stride, data,
                    static_cast<std::size_t>(count) * stride);
    }

    std::mutex mutex;
    bool begun = false;
    qv::PictureKind kind = qv::PictureKind::Unrecognised;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> rgb;
    std::vector<std::uint8_t> seen;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    qv::Refusal whole = qv::Refusal::None;
    const std::optional<qv::Picture> picture = qv::decodePicture(bytes, whole);
    AnyOrderSink sink;
    const qv::Refusal rows = qv::decodePictureRows(bytes, sink);
    // Memory is the one thing the two ways need differently.
    if (whole == qv::Refusal::OutOfMemory || rows == qv::Refusal::OutOfMemory) return 0;
    require(rows == whole, "the refusal a whole decode gives");
    if (!picture) return 0;
    require(sink.begun, "a picture begins the sink");
    require(sink.kind == picture->kind && sink.width == picture->width && sink.height == picture->height,
            "the kind and size of the whole picture");
    for (const std::uint8_t row : sink.seen) require(row == 1, "every row comes");
    require(std::equal(sink.rgb.begin(), sink.rgb.end(), picture->rgb.begin(), picture->rgb.end()),
            "the pixels of the whole picture");
    return 0;
}
