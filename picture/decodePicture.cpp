#include <new>
#include <stdexcept>

#include "picture/Decoders.h"
#include "picture/PictureFiles.h"

namespace qv {
namespace {

std::optional<Picture> decodeByKind(std::span<const std::uint8_t> bytes, Refusal& why) {
    const PictureKind kind = sniffPictureKind(bytes);
    switch (kind) {
        case PictureKind::Bmp: return detail::decodeBmp(bytes);
        case PictureKind::Jpeg: return detail::decodeJpeg(bytes);
        case PictureKind::Icon:
        case PictureKind::Cursor: return detail::decodeIcon(bytes, kind);
        case PictureKind::Gif: return detail::decodeGif(bytes);
        case PictureKind::Pcx8:
        case PictureKind::Pcx1: return detail::decodePcx(bytes, kind);
        case PictureKind::Unrecognised: break;
    }
    why = Refusal::Unrecognised;
    return std::nullopt;
}

}  // namespace


std::string_view refusalName(Refusal refusal) {
    switch (refusal) {
        case Refusal::None: return "none";
        case Refusal::Unrecognised: return "unrecognised";
        case Refusal::Refused: return "refused";
        case Refusal::OutOfMemory: return "out of memory";
    }
    return "refused";
}

std::optional<Picture> decodePicture(std::span<const std::uint8_t> bytes) {
    Refusal why;
    return decodePicture(bytes, why);
}

std::optional<Picture> decodePicture(std::span<const std::uint8_t> bytes, Refusal& why) {
    why = Refusal::Refused;
    try {
        std::optional<Picture> picture = decodeByKind(bytes, why);
        if (picture) why = Refusal::None;
        return picture;
    } catch (const std::bad_alloc&) {
        why = Refusal::OutOfMemory;
        return std::nullopt;
    } catch (const std::length_error&) {
        why = Refusal::OutOfMemory;
        return std::nullopt;
    }
}

}  // namespace qv
