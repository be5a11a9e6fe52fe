/*
 * Checks the size a decoder reports and then gives the picture a fresh buffer of three bytes a
 * pixel. This happens before any pixels are decoded. faultInRows later hands the bytes of a band
 * of rows to faultIn, with rows laid out as allocatePicture sized them.
 */
#include "picture/Decoders.h"
#include "picture/LargeMemory.h"

namespace qv::detail {

Refusal checkPictureSize(std::int64_t width, std::int64_t height) {
    // Zero or negative sides are refused as Empty rather than TooLarge.
    if (width < 1 || height < 1) return Refusal::Empty;
    // Each side is checked first so that the product cannot overflow.
    if (static_cast<std::uint64_t>(width) > kMaxPicturePixels || static_cast<std::uint64_t>(height) > kMaxPicturePixels)
        return Refusal::TooLarge;
    if (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > kMaxPicturePixels)
        return Refusal::TooLarge;
    return Refusal::None;
}

Refusal allocatePicture(Picture& picture, PictureKind kind, std::int64_t width, std::int64_t height, FaultIn faultIn) {
    if (const Refusal size = checkPictureSize(width, height); size != Refusal::None) return size;
    // There are three bytes a pixel with no padding between rows: 100 x 50 gives 15000 bytes.
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
    picture.kind = kind;
    picture.width = static_cast<std::int32_t>(width);
    picture.height = static_cast<std::int32_t>(height);
    // Any mask left by a previous picture does not carry over to the new one.
    picture.mask.clear();
    // A previous picture's pixels go first; the decoder writes each byte once.
    if (faultIn == FaultIn::AtOnce) {
        assignFresh(picture.rgb, bytes);
    } else {
        assignUnfaulted(picture.rgb, bytes);
    }
    return Refusal::None;
}

void faultInRows(Picture& picture, std::uint64_t first, std::uint64_t end) {
    // Rows are width * 3 bytes apart, as allocatePicture laid them out, and end is one past the
    // last row.
    const std::uint64_t stride = std::uint64_t(picture.width) * 3;
    faultIn(picture.rgb.data() + first * stride, static_cast<std::size_t>((end - first) * stride));
}

}  // namespace qv::detail
