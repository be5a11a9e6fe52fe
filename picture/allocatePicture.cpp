#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#include "picture/Decoders.h"

namespace qv::detail {
namespace {

// The pages of a large picture are faulted in by one call rather than one
// trap per page as the decoder first touches them: the same zeroed pages,
// a fraction of the time. Only a hint; nothing happens where it is unknown.
void faultInAtOnce(void* data, std::size_t size) {
#ifdef MADV_POPULATE_WRITE
    constexpr std::size_t kLarge = std::size_t{4} << 20;
    if (size < kLarge) return;
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + page - 1) & ~(page - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(page - 1);
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
    (void)data;
    (void)size;
#endif
}

}  // namespace

Refusal checkPictureSize(std::int64_t width, std::int64_t height) {
    if (width < 1 || height < 1) return Refusal::Empty;
    // Each side is checked first so that the product cannot overflow.
    if (static_cast<std::uint64_t>(width) > kMaxPicturePixels || static_cast<std::uint64_t>(height) > kMaxPicturePixels)
        return Refusal::TooLarge;
    if (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > kMaxPicturePixels) return Refusal::TooLarge;
    return Refusal::None;
}

Refusal allocatePicture(Picture& picture, PictureKind kind, std::int64_t width, std::int64_t height) {
    if (const Refusal size = checkPictureSize(width, height); size != Refusal::None) return size;
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
    picture.kind = kind;
    picture.width = static_cast<std::int32_t>(width);
    picture.height = static_cast<std::int32_t>(height);
    picture.mask.clear();
    PixelBytes().swap(picture.rgb);  // a previous picture's pixels go before the new ones come
    picture.rgb.resize(bytes);  // unwritten: the decoder writes each byte once
    faultInAtOnce(picture.rgb.data(), bytes);
    return Refusal::None;
}

}  // namespace qv::detail
