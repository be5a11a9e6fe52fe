/*
 * Reads and writes PPM pictures. read checks the magic and gets width, height and maxval through
 * readNumber, which skips whitespace and comments and caps each value. It then checks the sizes
 * and decodes binary (P6) or plain (P3) samples into an opaque Surface, scaled to 0..255 by Scale.
 * Plain samples are parsed twice, first only to check them, so a short file is refused before the
 * surface is allocated. readPpm wraps read to turn allocation failures into a message, and
 * writePpm emits a P6 header with maxval 255 followed by the picture's rgb bytes.
 */
#include "ppm/Ppm.h"

#include <new>
#include <stdexcept>

namespace qv {
namespace {

bool isSpace(std::uint8_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool isDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }

enum class Number { Read, Ended, NotANumber, TooLarge };

// Reads one decimal number, skipping whitespace and comments before it.
// Stops accumulating above `limit` so that long digit runs cannot overflow.
Number readNumber(std::span<const std::uint8_t> b, std::size_t& at, std::uint64_t limit, std::uint64_t& value) {
    for (;;) {
        if (at >= b.size()) return Number::Ended;
        if (isSpace(b[at])) {
            ++at;
        } else if (b[at] == '#') {
            while (at < b.size() && b[at] != '\n' && b[at] != '\r') ++at;
        } else {
            break;
        }
    }
    // Any other byte, such as a letter or a sign, gives NotANumber.
    if (!isDigit(b[at])) return Number::NotANumber;
    value = 0;
    while (at < b.size() && isDigit(b[at])) {
        value = value * 10 + (b[at] - '0');
        if (value > limit) return Number::TooLarge;
        ++at;
    }
    return Number::Read;
}

// Describes a file with the wrong magic, using the second byte when the file starts with P.
std::string whatItIs(std::span<const std::uint8_t> b) {
    if (b.size() >= 2 && b[0] == 'P') {
        switch (b[1]) {
            case '1':
            case '4': return "a PBM (bitmap) picture, not a PPM picture";
            case '2':
            case '5': return "a PGM (greyscale) picture, not a PPM picture";
            case '7': return "a PAM picture, not a PPM picture";
        }
    }
    return "not a PPM picture";
}

// Scales samples of 0..top to 0..255, rounding to nearest.
class Scale {
public:
    explicit Scale(std::uint32_t top) : top_(top) {}
    std::uint8_t operator()(std::uint32_t v) const {
        if (v >= top_) return 255;
        // Rounds to nearest. For example, with top 1023 the value 512 gives (130560 + 511) / 1023
        // = 128.
        return static_cast<std::uint8_t>((std::uint64_t{v} * 255 + top_ / 2) / top_);
    }

private:
    std::uint32_t top_;
};

void readBinarySamples(const std::uint8_t* src, std::uint64_t pixels, std::uint32_t top, std::uint32_t* dst) {
    const Scale scale(top);
    // With maxval 255, bytes are copied as they are. Below 256, each byte is scaled. Above 255,
    // each sample is two bytes, high byte first.
    if (top == 255) {
        for (std::uint64_t i = 0; i < pixels; ++i, src += 3) dst[i] = rgbPixel(src[0], src[1], src[2]);
    } else if (top < 256) {
        for (std::uint64_t i = 0; i < pixels; ++i, src += 3)
            dst[i] = rgbPixel(scale(src[0]), scale(src[1]), scale(src[2]));
    } else {
        const auto sample = [&](int k) {
            return scale((std::uint32_t{src[std::ptrdiff_t{2} * k]} << 8) | src[std::ptrdiff_t{2} * k + 1]);
        };
        for (std::uint64_t i = 0; i < pixels; ++i, src += 6) dst[i] = rgbPixel(sample(0), sample(1), sample(2));
    }
}

// Plain samples: false, with `why` set, at the first one that is missing or
// not a number. With no dst the samples are only checked, so that a header
// promising far more pixels than the file holds is refused before its
// surface is allocated.
bool readPlainSamples(std::span<const std::uint8_t> b, std::size_t at, std::uint64_t pixels, std::uint32_t top,
                      std::uint32_t* dst, std::string& why) {
    const Scale scale(top);
    const std::uint64_t samples = pixels * 3;
    std::uint8_t rgb[3];
    for (std::uint64_t i = 0; i < samples; ++i) {
        std::uint64_t value = 0;
        // Values above maxval count as maxval; the cap only stops overflow.
        const Number n = readNumber(b, at, std::uint64_t{1} << 40, value);
        if (n == Number::Ended) {
            why = "truncated PPM: " + std::to_string(i) + " of " + std::to_string(samples) + " samples";
            return false;
        }
        if (n != Number::Read) {
            why = "PPM with a bad sample at byte " + std::to_string(at);
            return false;
        }
        rgb[i % 3] = scale(static_cast<std::uint32_t>(value > top ? top : value));
        // A pixel is stored once its third sample has been read.
        if (i % 3 == 2 && dst != nullptr) dst[i / 3] = rgbPixel(rgb[0], rgb[1], rgb[2]);
    }
    return true;
}

std::optional<Surface> read(std::span<const std::uint8_t> bytes, std::string& why) {
    // Only the P6 and P3 magics are accepted.
    if (bytes.size() < 2 || bytes[0] != 'P' || (bytes[1] != '6' && bytes[1] != '3')) {
        why = whatItIs(bytes);
        return std::nullopt;
    }
    const bool plain = bytes[1] == '3';
    std::size_t at = 2;
    std::uint64_t field[3] = {};
    const char* names[3] = {"width", "height", "maxval"};
    // Width and height are each capped at kMaxPicturePixels, and maxval at 65535, the largest
    // value a two-byte sample holds.
    const std::uint64_t limits[3] = {kMaxPicturePixels, kMaxPicturePixels, 65535};
    for (int i = 0; i < 3; ++i) {
        switch (readNumber(bytes, at, limits[i], field[i])) {
            case Number::Read: break;
            case Number::Ended: why = "truncated PPM header"; return std::nullopt;
            case Number::NotANumber: why = std::string("PPM with a bad header: no ") + names[i]; return std::nullopt;
            case Number::TooLarge:
                why = i == 2 ? "PPM with maxval above 65535" : std::string("PPM with a ") + names[i] + " beyond 2^30";
                return std::nullopt;
        }
    }
    const std::uint64_t width = field[0], height = field[1], maxval = field[2];
    if (maxval < 1) {
        why = "PPM with maxval 0";
        return std::nullopt;
    }
    // A binary header ends in exactly one whitespace byte.
    if (at >= bytes.size()) {
        why = "truncated PPM header";
        return std::nullopt;
    }
    if (!isSpace(bytes[at])) {
        why = "PPM with a bad header: no whitespace after maxval";
        return std::nullopt;
    }
    ++at;
    // Zero sizes are refused, and so are pictures with more than kMaxPicturePixels pixels in all.
    if (width < 1 || height < 1 || width * height > kMaxPicturePixels) {
        why = "PPM of " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
        return std::nullopt;
    }
    const std::uint64_t pixels = width * height;
    // Samples take two bytes once maxval is 256 or more. For example, 2 x 2 pixels at maxval 1000
    // need 24 bytes.
    const std::uint64_t sampleBytes = pixels * 3 * (maxval < 256 ? 1 : 2);
    // at is at most bytes.size() here, so the subtraction cannot wrap.
    if (!plain && bytes.size() - at < sampleBytes) {
        why = "truncated PPM: " + std::to_string(bytes.size() - at) + " of " + std::to_string(sampleBytes) +
              " sample bytes";
        return std::nullopt;
    }

    const auto top = static_cast<std::uint32_t>(maxval);
    // This is the checking pass: with a null dst, nothing is written and any bad or missing sample
    // fails here.
    if (plain && !readPlainSamples(bytes, at, pixels, top, nullptr, why)) return std::nullopt;
    Surface surface(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height), kOpaque);
    if (plain) {
        if (!readPlainSamples(bytes, at, pixels, top, surface.pixels.data(), why)) return std::nullopt;
    } else {
        readBinarySamples(bytes.data() + at, pixels, top, surface.pixels.data());
    }
    return surface;
}

}  // namespace

std::optional<Surface> readPpm(std::span<const std::uint8_t> bytes, std::string& why) {
    why.clear();
    // Building the surface or a message can throw. Either error is reported as out of memory, with
    // no surface.
    try {
        return read(bytes, why);
    } catch (const std::bad_alloc&) {
        why = "out of memory";
    } catch (const std::length_error&) {
        why = "out of memory";
    }
    return std::nullopt;
}

std::optional<Surface> readPpm(std::span<const std::uint8_t> bytes) {
    std::string why;
    return readPpm(bytes, why);
}

std::string ppmHeader(std::int32_t width, std::int32_t height) {
    return "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
}

std::string ppmHeader(const Picture& picture) { return ppmHeader(picture.width, picture.height); }

Bytes writePpm(const Picture& picture) {
    // Negative sizes count as 0. A picture whose rgb holds fewer than width * height * 3 bytes
    // gives an empty result.
    const std::uint64_t size = static_cast<std::uint64_t>(picture.width < 0 ? 0 : picture.width) *
                               static_cast<std::uint64_t>(picture.height < 0 ? 0 : picture.height) * 3;
    if (picture.rgb.size() < size) return {};
    const std::string header = ppmHeader(picture);
    // Allocation failure gives an empty result instead of an exception.
    try {
        Bytes out;
        out.reserve(header.size() + size);
        out.insert(out.end(), header.begin(), header.end());
        out.insert(out.end(), picture.rgb.begin(), picture.rgb.begin() + static_cast<std::ptrdiff_t>(size));
        return out;
    } catch (const std::bad_alloc&) {
        return {};
    }
}

}  // namespace qv
