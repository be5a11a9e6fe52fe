/*
 * Public entry points for decoding. Each sniffs the kind from the first bytes and sends the bytes
 * to that kind's decoder. BMP, JPEG and PNG go through a DecodeTarget that wraps either a Picture
 * or a RowSink. The other kinds decode a whole Picture, which decodePictureRows then hands to the
 * sink in one batch. All decoding runs inside outOfMemoryRefused, so running out of memory comes
 * back as a Refusal instead of an exception.
 */
#include <new>
#include <stdexcept>

#include "picture/DecodeTarget.h"
#include "picture/Decoders.h"
#include "picture/PictureFiles.h"
#include "picture/RowSink.h"

namespace qv {
namespace {

// BMP, JPEG and PNG are decoded a batch of rows at a time, into a picture or to a sink.
bool decodesInBatches(PictureKind kind) {
    return kind == PictureKind::Bmp || kind == PictureKind::Jpeg || kind == PictureKind::Png;
}

Refusal decodeInBatches(PictureKind kind, std::span<const std::uint8_t> bytes, detail::DecodeTarget& target) {
    switch (kind) {
        case PictureKind::Bmp: return detail::decodeBmp(bytes, target);
        case PictureKind::Jpeg: return detail::decodeJpeg(bytes, target);
        case PictureKind::Png: return detail::decodePng(bytes, target);
        default: return Refusal::Unrecognised;  // decodesInBatches tells which kinds come here
    }
}

// For the batch kinds the target wraps picture itself, so the rows land there. Unrecognised and
// any value not listed end in the Unrecognised refusal.
Refusal decodeByKind(PictureKind kind, std::span<const std::uint8_t> bytes, Picture& picture) {
    switch (kind) {
        case PictureKind::Bmp:
        case PictureKind::Jpeg:
        case PictureKind::Png: {
            detail::DecodeTarget target(picture);
            return decodeInBatches(kind, bytes, target);
        }
        case PictureKind::Icon:
        case PictureKind::Cursor: return detail::decodeIcon(bytes, kind, picture);
        case PictureKind::Gif: return detail::decodeGif(bytes, picture);
        case PictureKind::Webp: return detail::decodeWebp(bytes, picture);
        case PictureKind::Pcx8:
        case PictureKind::Pcx1: return detail::decodePcx(bytes, picture);
        case PictureKind::Unrecognised: break;
    }
    return Refusal::Unrecognised;
}

// decode(), or OutOfMemory when memory for the picture or the decoder's work
// ran out.
template <class Decode>
Refusal outOfMemoryRefused(const Decode& decode) {
    // Only these two exceptions become a refusal; any other exception reaches the caller.
    // std::length_error comes from a container asked to grow past its max_size, which counts as
    // running out of memory too.
    try {
        return decode();
    } catch (const std::bad_alloc&) {
        return Refusal::OutOfMemory;
    } catch (const std::length_error&) {
        return Refusal::OutOfMemory;
    }
}

}  // namespace

// A value outside the enumeration gives "unknown".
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
        case Refusal::BadChecksum: return "bad checksum";
    }
    return "unknown";
}

std::optional<Picture> decodePicture(std::span<const std::uint8_t> bytes) {
    // The refusal is worked out and dropped; callers that need it use the two-argument overload.
    Refusal why;
    return decodePicture(bytes, why);
}

std::optional<Picture> decodePicture(std::span<const std::uint8_t> bytes, Refusal& why) {
    Picture picture;
    // An unrecognised kind needs no separate check: decodeByKind returns Unrecognised for it.
    why = outOfMemoryRefused([&] { return decodeByKind(sniffPictureKind(bytes), bytes, picture); });
    // A refused picture, however far it got, is discarded; only a complete decode is returned.
    if (why != Refusal::None) return std::nullopt;
    return picture;
}

Refusal decodePictureRows(std::span<const std::uint8_t> bytes, RowSink& sink) {
    return outOfMemoryRefused([&] {
        const PictureKind kind = sniffPictureKind(bytes);
        // Batch kinds hand their rows straight to the sink through the target, with no Picture
        // built here.
        if (decodesInBatches(kind)) {
            detail::DecodeTarget target(sink);
            return decodeInBatches(kind, bytes, target);
        }
        Picture picture;
        if (const Refusal why = decodeByKind(kind, bytes, picture); why != Refusal::None) return why;
        // begin is called only after a successful decode, so the sink sees nothing of a refused
        // picture. Then rows gets all height rows in one call.
        sink.begin(picture.kind, picture.width, picture.height);
        sink.rows(0, picture.height, picture.rgb.data());
        return Refusal::None;
    });
}

}  // namespace qv
