#pragma once
// A PNG's image data as one stream: the payloads of its IDAT chunks, one
// after another. libdeflate inflates it all at once where the caller can
// hold it whole (about three times as fast as zlib); zlib inflates it a
// batch at a time otherwise, and tells why where the data is broken. Only
// what the picture needs is inflated; data past it is never looked at.
#include <cstdint>
#include <memory>
#include <vector>

#include "picture/ByteReader.h"
#include "picture/PictureFiles.h"

namespace qv::detail {

// The whole image data, exactly size bytes of it, into out, by libdeflate.
// False where it does not give exactly that (broken, short or longer data):
// PngInflate then streams it and tells the reason.
bool inflatePngWhole(const ByteReader& in, std::uint64_t firstChunk, std::uint64_t idatBytes, std::uint8_t* out,
                     std::uint64_t size);

class PngInflate {
public:
    // firstChunk: where the first IDAT chunk starts. The caller has walked
    // the chunks from there to IEND and found each frame whole.
    PngInflate(const ByteReader& in, std::uint64_t firstChunk);
    ~PngInflate();
    PngInflate(const PngInflate&) = delete;
    PngInflate& operator=(const PngInflate&) = delete;

    // Fills out with the next count inflated bytes. Truncated when the data
    // ends first, BadData when it is not a deflate stream PNG allows.
    Refusal read(std::uint8_t* out, std::uint64_t count);

private:
    // The next IDAT payload with bytes in it; false at IEND.
    bool nextPayload(const std::uint8_t*& data, std::uint64_t& length);
    // Reads and checks the two-byte zlib header, which may span payloads.
    Refusal readZlibHeader();

    const ByteReader& in_;
    std::uint64_t at_;  // the next chunk to look at
    struct Stream;
    std::unique_ptr<Stream> stream_;
    bool started_ = false;
    bool ended_ = false;
};

}  // namespace qv::detail
