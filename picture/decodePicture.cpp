#include <new>
#include <stdexcept>

#include "picture/Decoders.h"
#include "picture/PictureFiles.h"

namespace qv {
namespace {

Refusal decodeByKind(std::span<const std::uint8_t> bytes, Picture& picture) {
    const PictureKind kind = sniffPictureKind(bytes);
    switch (kind) {
        case PictureKind::Bmp: return detail::decodeBmp(bytes, picture);
        case PictureKind::Jpeg: return detail::decodeJpeg(bytes, picture);
        case PictureKind::Icon:
        case PictureKind::Cursor: return detail::decodeIcon(bytes, kind, picture);
        case PictureKind::Gif: return detail::decodeGif(bytes, picture);
        case PictureKind::Pcx8:
        case PictureKind::Pcx1: return detail::decodePcx(bytes, picture);
        case PictureKind::Unrecognised: break;
    }
    return Refusal::Unrecognised;
}

}  // namespace


std::string_view refusalName(Refusal refusal) {
    switch (refusal) {
        case Refusal::None: return "none";
        case Refusal::Unrecognised: return "unrecognised";
        case Refusal::Truncated: return "truncated";
        case Refusal::BadHeader: return "bad header";
        case Refusal::Unsupported: return "unsupported";
        case Refusal::Empty: return "empty";
        case Refusal::TooLarge: return "too large";
        case Refusal::TooLittleData: return "too little data";
        case Refusal::NoImage: return "no image";
        case Refusal::NoColourTable: return "no colour table";
        case Refusal::BadData: return "bad data";
        case Refusal::TooManyScans: return "too many scans";
        case Refusal::TooMuchWork: return "too much work";
        case Refusal::WorkingMemory: return "too much working memory";
        case Refusal::OutOfMemory: return "out of memory";
    }
    return "unknown";
}

std::optional<Picture> decodePicture(std::span<const std::uint8_t> bytes) {
    Refusal why;
    return decodePicture(bytes, why);
}

std::optional<Picture> decodePicture(std::span<const std::uint8_t> bytes, Refusal& why) {
    try {
        Picture picture;
        why = decodeByKind(bytes, picture);
        if (why != Refusal::None) return std::nullopt;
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
