// WebP, lossy and lossless, with or without alpha, through libwebp. The
// header is read first and the size bounded before anything is allocated;
// the decoder then writes straight into the picture, or, with alpha, into a
// buffer that the transparency rule turns into the picture's pixels.
#include <webp/decode.h>

#include "picture/Decoders.h"
#include "picture/LargeMemory.h"
#include "picture/Transparency.h"

namespace qv::detail {
namespace {

// How many pixels a byte of the file may describe, by the kind of stream.
//
// Lossy: every 16 x 16 macroblock of a key frame codes its luma and chroma
// prediction modes with fixed probabilities; the cheapest pair (DC for both)
// costs about 2.57 + 0.85 bits, so a byte describes at most about 600
// pixels whatever the rest of the stream does. 1024 leaves room for the
// coder's rounding.
constexpr std::uint64_t kLossyPixelsPerByte = 1024;
// Lossless: a prefix code of one symbol costs no bits, so the format itself
// sets no such bound. A picture of one colour is the extreme real files
// reach: libwebp's encoder makes 4096 x 4096 of it in 706 bytes (some 24000
// pixels a byte) and 8192 x 8192 in 2630 (25500); the ratio barely grows
// with the size. 65536 a byte, more than twice that, opens such pictures up
// to the format's largest, while a file of a few bytes can ask for no more
// than the floor.
constexpr std::uint64_t kLosslessPixelsPerByte = 65536;
// Below this (2048 x 2048, 12 MiB of pixels) the ratios do not apply.
constexpr std::uint64_t kWebpPixelsFloor = std::uint64_t{1} << 22;

Refusal refusalOf(VP8StatusCode status, Refusal bitstream) {
    switch (status) {
        case VP8_STATUS_OK: return Refusal::None;
        case VP8_STATUS_OUT_OF_MEMORY: return Refusal::OutOfMemory;
        case VP8_STATUS_NOT_ENOUGH_DATA: return Refusal::Truncated;
        case VP8_STATUS_UNSUPPORTED_FEATURE: return Refusal::Unsupported;
        case VP8_STATUS_INVALID_PARAM:
        case VP8_STATUS_BITSTREAM_ERROR:
        case VP8_STATUS_SUSPENDED:
        case VP8_STATUS_USER_ABORT: break;
    }
    return bitstream;
}

}  // namespace

Refusal decodeWebp(std::span<const std::uint8_t> bytes, Picture& picture) {
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config)) return Refusal::Unsupported;  // a library of another interface version
    // The headers only: nothing is allocated.
    const VP8StatusCode header = WebPGetFeatures(bytes.data(), bytes.size(), &config.input);
    if (const Refusal why = refusalOf(header, Refusal::BadHeader); why != Refusal::None) return why;
    const WebPBitstreamFeatures& features = config.input;
    // An animation's frames are not read; nor is a stream of unknown kind.
    if (features.has_animation || (features.format != 1 && features.format != 2)) return Refusal::Unsupported;
    const std::int64_t width = features.width;
    const std::int64_t height = features.height;
    if (const Refusal size = checkPictureSize(width, height); size != Refusal::None) return size;
    const std::uint64_t pixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    const std::uint64_t perByte = features.format == 1 ? kLossyPixelsPerByte : kLosslessPixelsPerByte;
    if (pixels > kWebpPixelsFloor && pixels / perByte > bytes.size()) return Refusal::TooLittleData;

    if (const Refusal made = allocatePicture(picture, PictureKind::Webp, width, height); made != Refusal::None)
        return made;
    // The second core filters a large lossy picture while the first decodes.
    config.options.use_threads = threadsToUse(Threads::PerCore, pixels) == 2 ? 1 : 0;
    config.output.is_external_memory = 1;
    PixelBytes withAlpha;
    if (features.has_alpha) {
        assignFresh(withAlpha, static_cast<std::size_t>(pixels * 4));
        config.output.colorspace = MODE_RGBA;
        config.output.u.RGBA.rgba = withAlpha.data();
        config.output.u.RGBA.stride = static_cast<int>(width * 4);
        config.output.u.RGBA.size = withAlpha.size();
    } else {
        config.output.colorspace = MODE_RGB;
        config.output.u.RGBA.rgba = picture.rgb.data();
        config.output.u.RGBA.stride = static_cast<int>(width * 3);
        config.output.u.RGBA.size = picture.rgb.size();
    }
    const VP8StatusCode decoded = WebPDecode(bytes.data(), bytes.size(), &config);
    WebPFreeDecBuffer(&config.output);  // frees nothing of ours: the memory is external
    if (const Refusal why = refusalOf(decoded, Refusal::BadData); why != Refusal::None) return why;
    if (features.has_alpha) {
        const std::uint8_t* in = withAlpha.data();
        std::uint8_t* out = picture.rgb.data();
        for (std::uint64_t i = 0; i < pixels; ++i, in += 4, out += 3)
            putPixelWithAlpha(out, in[0], in[1], in[2], in[3]);
    }
    return Refusal::None;
}

}  // namespace qv::detail
