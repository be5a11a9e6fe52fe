#pragma once
// A decoded picture and the kinds of picture file the editor reads.
#include <cassert>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace qv {

using Bytes = std::vector<std::uint8_t>;

// An allocator whose vectors grow without zero-filling: a decoder writes every
// pixel itself, and a large picture is then written once instead of twice.
template <class T>
struct UnsetAllocator : std::allocator<T> {
    using std::allocator<T>::allocator;
    template <class U>
    struct rebind {
        using other = UnsetAllocator<U>;
    };
    template <class U>
    void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

// Bytes whose growth leaves them unset (resize does not zero them).
using PixelBytes = std::vector<std::uint8_t, UnsetAllocator<std::uint8_t>>;

enum class PictureKind : std::int32_t {
    Unrecognised = 0,
    Jpeg = 1,
    Bmp = 2,
    Icon = 3,
    Cursor = 4,
    Gif = 5,
    Pcx8 = 6,
    Pcx1 = 7,
    Png = 8,
    Webp = 9,
};

// Pictures larger than this give none: it keeps hostile headers from
// asking for absurd allocations, while the largest map (32627 x 32627)
// stays below it.
inline constexpr std::uint64_t kMaxPicturePixels = std::uint64_t{1} << 30;

struct Picture {
    PictureKind kind = PictureKind::Unrecognised;
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Red, green, blue per pixel, rows from the top row down, no padding:
    // width * height * 3 bytes.
    PixelBytes rgb;
    // Icons and cursors only: one byte per pixel, non-zero where the pixel is
    // transparent. Empty for every other kind.
    std::vector<std::uint8_t> mask;

    bool transparentAt(std::int64_t index) const {
        assert(index >= 0 && index < std::int64_t{width} * height);
        return !mask.empty() && mask[static_cast<std::size_t>(index)] != 0;
    }
};

}  // namespace qv
