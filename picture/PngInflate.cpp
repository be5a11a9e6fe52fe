/*
 * Inflates a PNG's IDAT payloads, which together hold one zlib stream, by either of two paths.
 * inflatePngWhole gathers every payload, using a chunk in place where it holds all idatBytes, and
 * inflates them with libdeflate in one call. PngInflate streams through zlib instead: nextPayload
 * walks the chunks from at_, and the first read checks the two-byte header before inflating. Each
 * later read hands zlib the next payload whenever its input runs dry.
 */
#include "picture/PngInflate.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <new>

#include "picture/PngChunks.h"

namespace qv::detail {

// Kept behind a pointer so the header needs no zlib; initialised records whether inflateEnd is
// owed.
struct PngInflate::Stream {
    z_stream z{};
    bool initialised = false;
};

PngInflate::PngInflate(const ByteReader& in, std::uint64_t firstChunk)
    : in_(in), at_(firstChunk), stream_(std::make_unique<Stream>()) {}

PngInflate::~PngInflate() {
    if (stream_->initialised) inflateEnd(&stream_->z);
}

bool PngInflate::nextPayload(const std::uint8_t*& data, std::uint64_t& length) {
    constexpr std::uint32_t kIdat = pngChunkType("IDAT");
    constexpr std::uint32_t kIend = pngChunkType("IEND");
    PngChunk chunk;
    // at_ moves past each chunk before returning, so the next call resumes after it; empty IDAT
    // chunks are skipped.
    while (readPngChunk(in_, at_, chunk) && chunk.type != kIend) {
        at_ = chunk.next();
        if (chunk.type == kIdat && chunk.length > 0) {
            data = in_.data() + chunk.dataAt;
            length = chunk.length;
            return true;
        }
    }
    return false;
}

namespace {

// Deflate, a window of at most 32 KiB, a valid check, no preset dictionary.
// The stream is then inflated raw: the Adler-32 at its end is not read, as
// the CRC of every IDAT chunk has already been checked.
bool zlibHeaderAllowed(unsigned cmf, unsigned flg) {
    // The header check is the two bytes read big-endian being a multiple of 31: 0x78, 0x9C gives
    // 30876 = 31 × 996.
    return (cmf & 0x0F) == 8 && (cmf >> 4) <= 7 && (cmf * 256 + flg) % 31 == 0 && (flg & 0x20) == 0;
}

}  // namespace

bool inflatePngWhole(const ByteReader& in, std::uint64_t firstChunk, std::uint64_t idatBytes, std::uint8_t* out,
                     std::uint64_t size) {
    // The payloads side by side: in place where one chunk holds them all.
    std::vector<std::uint8_t> joined;
    const std::uint8_t* data = nullptr;
    PngChunk chunk;
    for (std::uint64_t at = firstChunk; readPngChunk(in, at, chunk) && chunk.type != pngChunkType("IEND");
         at = chunk.next()) {
        if (chunk.type != pngChunkType("IDAT") || chunk.length == 0) continue;
        // A chunk as long as idatBytes is used in place, with no copy.
        if (chunk.length == idatBytes) {
            data = in.data() + chunk.dataAt;
            break;
        }
        if (joined.empty()) joined.reserve(static_cast<std::size_t>(idatBytes));
        joined.insert(joined.end(), in.data() + chunk.dataAt, in.data() + chunk.dataAt + chunk.length);
    }
    if (data == nullptr) data = joined.data();
    // The two header bytes are skipped and the rest inflated as raw deflate; fewer than two bytes
    // are refused.
    if (idatBytes < 2 || !zlibHeaderAllowed(data[0], data[1])) return false;
    libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
    if (decompressor == nullptr) throw std::bad_alloc();
    std::size_t made = 0;
    const libdeflate_result result =
        libdeflate_deflate_decompress_ex(decompressor, data + 2, static_cast<std::size_t>(idatBytes - 2), out,
                                         static_cast<std::size_t>(size), nullptr, &made);
    libdeflate_free_decompressor(decompressor);
    // Success needs out filled exactly: a stream ending short fails the size check.
    return result == LIBDEFLATE_SUCCESS && made == size;
}

Refusal PngInflate::readZlibHeader() {
    std::uint8_t header[2];
    unsigned have = 0;
    const std::uint8_t* data = nullptr;
    std::uint64_t length = 0;
    // The header may span payloads: a one-byte payload gives header[0], and the next payload gives
    // header[1].
    while (have < 2) {
        if (!nextPayload(data, length)) return Refusal::Truncated;
        const std::uint64_t take = std::min<std::uint64_t>(2 - have, length);
        std::copy(data, data + take, header + have);
        have += static_cast<unsigned>(take);
        data += take;
        length -= take;
    }
    if (!zlibHeaderAllowed(header[0], header[1])) return Refusal::BadData;
    z_stream& z = stream_->z;
    // Negative window bits: raw deflate, a window up to 32 KiB, no header or Adler-32 expected.
    const int made = inflateInit2(&z, -15);
    if (made == Z_MEM_ERROR) throw std::bad_alloc();
    if (made != Z_OK) return Refusal::BadData;
    stream_->initialised = true;
    // Whatever the last payload held past the header is the first input.
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = static_cast<uInt>(length);
    return Refusal::None;
}

Refusal PngInflate::read(std::uint8_t* out, std::uint64_t count) {
    if (!started_) {
        started_ = true;
        if (const Refusal header = readZlibHeader(); header != Refusal::None) {
            ended_ = true;
            return header;
        }
    }
    // After the end of the stream or a refusal, every later read is Truncated.
    if (ended_) return Refusal::Truncated;
    z_stream& z = stream_->z;
    while (count > 0) {
        if (z.avail_in == 0) {
            const std::uint8_t* data = nullptr;
            std::uint64_t length = 0;
            if (!nextPayload(data, length)) return Refusal::Truncated;
            z.next_in = const_cast<Bytef*>(data);
            z.avail_in = static_cast<uInt>(length);  // a chunk holds at most 2^31 - 1 bytes
        }
        // Capped at 2^30 so the count fits uInt; a larger count is done over several rounds of the
        // loop.
        const uInt ask = static_cast<uInt>(std::min<std::uint64_t>(count, 1u << 30));
        z.next_out = out;
        z.avail_out = ask;
        const int result = inflate(&z, Z_NO_FLUSH);
        const std::uint64_t made = ask - z.avail_out;
        out += made;
        count -= made;
        if (result == Z_STREAM_END) {
            ended_ = true;
            // A stream that ends before count bytes are made is short.
            return count == 0 ? Refusal::None : Refusal::Truncated;
        }
        if (result == Z_MEM_ERROR) throw std::bad_alloc();
        // Z_BUF_ERROR only means no progress with these buffers; the loop fetches more input.
        if (result != Z_OK && result != Z_BUF_ERROR) return Refusal::BadData;
    }
    return Refusal::None;
}

}  // namespace qv::detail
