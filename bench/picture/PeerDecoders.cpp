/*
 * Wraps three outside decoders, stb_image, giflib and libjpeg, so that each returns a DecodedRgb:
 * the whole picture as 8-bit RGB in one buffer, or no pixels on failure. giflib reads the bytes
 * through a memory callback, and its palette indices are expanded to RGB here. libjpeg runs under
 * an error handler that jumps back with longjmp, and it writes into a buffer allocated the way our
 * decoders allocate.
 */
#include "PeerDecoders.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

#include <gif_lib.h>
#include <jpeglib.h>
#include <stb_image.h>

#include "picture/LargeMemory.h"

namespace qv::bench {
namespace {

// The cursor that giflib's read callback advances; at never passes bytes.size().
struct MemoryReader {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
};

int readFromMemory(GifFileType* gif, GifByteType* into, int wanted) {
    auto* reader = static_cast<MemoryReader*>(gif->UserData);
    // Copies at most what remains, so a short file gives a short read, and 0 at the end, instead
    // of reading past the span.
    const std::size_t n = std::min(static_cast<std::size_t>(wanted), reader->bytes.size() - reader->at);
    std::memcpy(into, reader->bytes.data() + reader->at, n);
    reader->at += n;
    return static_cast<int>(n);
}

// manager is the first member, so the pointer libjpeg keeps in info->err, which points at manager,
// is also the address of the whole ErrorJump; jumpOnError's cast depends on this layout.
struct ErrorJump {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// Kept out of decompressJpeg's frame: an exception must not cross setjmp.
bool allocateRgb(PixelBytes& rgb, std::size_t bytes) noexcept {
    // Catches bad_alloc so that the failure comes back as false, with no exception thrown through
    // decompressJpeg's setjmp frame.
    try {
        qv::assignFresh(rgb, bytes);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// Replaces libjpeg's default error exit, which ends the program, with a jump back to the setjmp in
// decompressJpeg that returns 1 there.
void jumpOnError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1); }

// libjpeg leaves by longjmp on errors: only plain data lives in this frame,
// and the output vector belongs to the caller. False on any failure.
bool decompressJpeg(const std::uint8_t* data, std::size_t size, PixelBytes& rgb, int* width, int* height) {
    jpeg_decompress_struct info;
    ErrorJump error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jumpOnError;
    // Reached again by longjmp after any libjpeg error: destroying the decompressor releases
    // libjpeg's memory, and the caller gets false.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    // Must be set after the header is read and before jpeg_start_decompress, which fixes the
    // output format and dimensions.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    // output_width and output_height are final only after jpeg_start_decompress, so the buffer is
    // sized here: a width of 4096 gives a stride of 12288 bytes.
    const std::size_t stride = static_cast<std::size_t>(info.output_width) * 3;
    if (!allocateRgb(rgb, stride * info.output_height)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        // Each scanline goes straight into the buffer at output_scanline * stride, one row per
        // call.
        JSAMPROW row = rgb.data() + info.output_scanline * stride;
        jpeg_read_scanlines(&info, &row, 1);
    }
    *width = static_cast<int>(info.output_width);
    *height = static_cast<int>(info.output_height);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

// stb hands back a malloc'd buffer, or null on failure, and FreeDeleter releases it with free.
// Asking for 3 channels makes the output RGB whatever the file holds; channels receives the file's
// own count and is not used.
DecodedRgb decodeWithStb(std::span<const std::uint8_t> bytes) {
    DecodedRgb out;
    int channels = 0;
    out.fromLibrary.reset(
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &out.width, &out.height, &channels, 3));
    return out;
}

DecodedRgb decodeGifWithGiflib(std::span<const std::uint8_t> bytes) {
    DecodedRgb out;
    MemoryReader reader{bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, readFromMemory, &error);
    if (gif == nullptr) return out;
    // Only the first image is drawn, onto a zero-filled canvas the size of the screen, so any
    // screen pixels outside the image's frame stay black.
    if (DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0) {
        const SavedImage& image = gif->SavedImages[0];
        // The image's local colour table takes precedence; otherwise the global table is used.
        const ColorMapObject* colours = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        const int w = gif->SWidth, h = gif->SHeight;
        auto* rgb =
            static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 3));
        if (rgb != nullptr && colours != nullptr) {
            const GifImageDesc& d = image.ImageDesc;
            // Rows and columns are clipped to the screen, so a frame that reaches past it writes
            // only its visible part.
            for (int y = 0; y < d.Height && d.Top + y < h; ++y) {
                const GifByteType* src =
                    image.RasterBits + static_cast<std::size_t>(y) * static_cast<std::size_t>(d.Width);
                std::uint8_t* dst = rgb + (static_cast<std::size_t>(d.Top + y) * static_cast<std::size_t>(w) +
                                           static_cast<std::size_t>(d.Left)) *
                                              3;
                for (int x = 0; x < d.Width && d.Left + x < w; ++x, dst += 3) {
                    // An index past the table's colour count is read as entry 0.
                    const int index = src[x] < colours->ColorCount ? src[x] : 0;
                    dst[0] = colours->Colors[index].Red;
                    dst[1] = colours->Colors[index].Green;
                    dst[2] = colours->Colors[index].Blue;
                }
            }
            out.width = w;
            out.height = h;
            // The unique_ptr now owns the calloc'd buffer; when there is no table, the else branch
            // frees it and out stays empty.
            out.fromLibrary.reset(rgb);
        } else {
            std::free(rgb);
        }
    }
    // Closed on every path once DGifOpen has succeeded, whether or not the slurp worked.
    DGifCloseFile(gif, &error);
    return out;
}

DecodedRgb decodeJpegWithLibjpeg(std::span<const std::uint8_t> bytes) {
    DecodedRgb out;
    // On failure a fresh DecodedRgb is returned, so no partial size or half-filled buffer
    // survives.
    if (!decompressJpeg(bytes.data(), bytes.size(), out.fromFreshBuffer, &out.width, &out.height)) return DecodedRgb{};
    return out;
}

}  // namespace qv::bench
