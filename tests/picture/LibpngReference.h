#pragma once
// libpng as the reference reader of PNG files, in the tests only: samples
// cut to 8 bits (strip 16), palettes, low-depth grey and tRNS expanded to
// RGBA, grey spread to RGB, no gamma correction. The editor's transparency
// rule is then applied to libpng's RGBA.
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "picture/Picture.h"
#include "picture/Transparency.h"

namespace qv::test {

struct LibpngPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    // The editor's picture: red, green, blue by the transparency rule.
    PixelBytes rgb() const {
        PixelBytes out(rgba.size() / 4 * 3);
        for (std::size_t i = 0; i < rgba.size() / 4; ++i)
            detail::putPixelWithAlpha(&out[3 * i], rgba[4 * i], rgba[4 * i + 1], rgba[4 * i + 2], rgba[4 * i + 3]);
        return out;
    }
};

namespace libpng_detail {

struct Source {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at;
};

inline void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (length > source->size - source->at) png_error(png, "read past the end");
    std::memcpy(out, source->data + source->at, length);
    source->at += length;
}

inline void quietWarning(png_structp, png_const_charp) {}
[[noreturn]] inline void quietError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// No C++ objects live in the frame that longjmp leaves.
inline bool readInto(png_structp png, png_infop info, Source* source, LibpngPicture* picture,
                     std::vector<png_bytep>* rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, source, readFromMemory);
    png_read_info(png, info);
    png_set_strip_16(png);
    png_set_expand(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (png_get_rowbytes(png, info) != std::size_t{width} * 4) return false;
    picture->width = static_cast<int>(width);
    picture->height = static_cast<int>(height);
    picture->rgba.resize(std::size_t{width} * height * 4);
    rows->resize(height);
    for (png_uint_32 y = 0; y < height; ++y) (*rows)[y] = picture->rgba.data() + std::size_t{y} * width * 4;
    png_read_image(png, rows->data());
    png_read_end(png, nullptr);
    return true;
}

}  // namespace libpng_detail

// libpng's picture, or none where libpng refuses the bytes.
inline std::optional<LibpngPicture> readWithLibpng(const std::vector<std::uint8_t>& bytes) {
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, libpng_detail::quietError, libpng_detail::quietWarning);
    if (png == nullptr) return std::nullopt;
    png_infop info = png_create_info_struct(png);
    libpng_detail::Source source{bytes.data(), bytes.size(), 0};
    LibpngPicture picture;
    std::vector<png_bytep> rows;
    const bool ok = info != nullptr && libpng_detail::readInto(png, info, &source, &picture, &rows);
    png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
    if (!ok) return std::nullopt;
    return picture;
}

}  // namespace qv::test
