#pragma once
// The variable-length LZW of GIF image data. Codes are written straight into
// a row of colour indices through a flat prefix/suffix table; each completed
// row is handed to the caller. Decoding stops at the end code, when every
// row is complete, when the data runs out, or at the first code that cannot
// be valid; rows not completed are left to the caller.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>

namespace qv::detail {

inline constexpr unsigned kGifMaxCodes = 4096;

// The largest minimum code size whose first codes still fit in 12 bits.
inline constexpr unsigned kGifMaxMinCodeSize = 11;

// The most pixels LZW data of `bytes` bytes can describe. A code stands for
// at most one more pixel than the codes read since the last clear, and codes
// widen to 12 bits as they grow: no code gives more than 4096 pixels for 12
// bits, nor more pixels per bit than that at any narrower width.
inline std::uint64_t gifLzwMaxPixels(std::uint64_t bytes) { return (bytes * 8 * kGifMaxCodes + 11) / 12; }

// Strings are kept in chunks of this many indices: a code's last chunk is
// stored with it, the rest belongs to an earlier code, so spelling a string
// takes one step per chunk rather than one per pixel.
inline constexpr unsigned kGifChunk = 8;

// Index is std::uint8_t for minimum code sizes up to 8 (the usual case), else
// std::uint16_t: some encoders write larger sizes, and their literal codes can
// exceed 255. The caller picks it by the minimum code size. width >= 1 and rows >= 1; row holds width + kGifChunk
// indices (spelling may write up to kGifChunk - 1 past a string's end). onRow() is called once per completed row with
// the row buffer filled. Returns the number of rows completed and, through partial, how many pixels of the next row
// were set.
template <typename Index, typename OnRow>
std::uint64_t decodeGifLzw(std::span<const std::uint8_t> data, unsigned minCodeSize, Index* row, std::uint64_t width,
                           std::uint64_t rows, OnRow&& onRow, std::uint64_t& partial) {
    partial = 0;
    // Other sizes leave no room for codes: nothing decodes.
    if (minCodeSize < 1 || minCodeSize > kGifMaxMinCodeSize) return 0;

    // A string of length n ends in a chunk of ((n - 1) % kGifChunk) + 1
    // indices, tail[code]; the whole chunks before it are the string of
    // head[code] (only when n > kGifChunk).
    std::uint16_t head[kGifMaxCodes];
    std::uint16_t length[kGifMaxCodes];
    Index first[kGifMaxCodes];
    Index tail[kGifMaxCodes][kGifChunk];
    Index spill[kGifMaxCodes + kGifChunk];  // a string that runs past the end of a row

    const unsigned clearCode = 1u << minCodeSize;
    const unsigned endCode = clearCode + 1;
    for (unsigned i = 0; i < clearCode; ++i) {
        head[i] = 0;
        length[i] = 1;
        first[i] = static_cast<Index>(i);
        tail[i][0] = static_cast<Index>(i);
    }
    unsigned codeSize = minCodeSize + 1;
    unsigned next = clearCode + 2;
    int previous = -1;

    std::uint64_t accumulator = 0;
    unsigned bitCount = 0;
    std::size_t at = 0;
    const std::uint8_t* bytes = data.data();
    const std::size_t size = data.size();

    std::uint64_t x = 0;
    std::uint64_t done = 0;

    // Defines code `next` as previous's string followed by `last`.
    const auto define = [&](unsigned prev, Index last) {
        const unsigned n = length[prev];
        const unsigned inTail = ((n - 1) % kGifChunk) + 1;
        if (inTail < kGifChunk) {
            std::memcpy(tail[next], tail[prev], sizeof tail[0]);
            tail[next][inTail] = last;
            head[next] = head[prev];
        } else {
            tail[next][0] = last;
            head[next] = static_cast<std::uint16_t>(prev);
        }
        first[next] = first[prev];
        length[next] = static_cast<std::uint16_t>(n + 1);
        ++next;
    };

    // Writes code's string at out, last chunk first; may write up to
    // kGifChunk - 1 indices past its end.
    const auto spell = [&](unsigned code, Index* out) {
        const unsigned n = length[code];
        unsigned chunkAt = n - (((n - 1) % kGifChunk) + 1);
        std::memcpy(out + chunkAt, tail[code], sizeof tail[0]);
        code = head[code];
        while (chunkAt > 0) {
            chunkAt -= kGifChunk;
            std::memcpy(out + chunkAt, tail[code], sizeof tail[0]);
            code = head[code];
        }
    };

    for (;;) {
        if (bitCount < codeSize) {
            // Refill with as many whole bytes as fit; at least one is needed.
            if (size - at >= 8) {
                std::uint64_t word;
                std::memcpy(&word, bytes + at, 8);
                accumulator |= word << bitCount;
                const unsigned take = (63 - bitCount) / 8;
                at += take;
                bitCount += take * 8;
                accumulator &= (std::uint64_t{1} << bitCount) - 1;  // bitCount is at most 63 here
            } else {
                while (bitCount < codeSize) {
                    if (at == size) return done;  // data ran out
                    accumulator |= std::uint64_t{bytes[at++]} << bitCount;
                    bitCount += 8;
                }
            }
        }
        const unsigned code = static_cast<unsigned>(accumulator & ((1u << codeSize) - 1));
        accumulator >>= codeSize;
        bitCount -= codeSize;

        if (code == clearCode) {
            codeSize = minCodeSize + 1;
            next = clearCode + 2;
            previous = -1;
            continue;
        }
        if (code == endCode) return done;

        if (previous < 0) {
            if (code >= clearCode) return done;  // the first code must be a colour
        } else if (code < next) {
            if (next < kGifMaxCodes) define(static_cast<unsigned>(previous), first[code]);
        } else if (code == next && next < kGifMaxCodes) {
            // The string being defined by this very code.
            define(static_cast<unsigned>(previous), first[previous]);
        } else {
            return done;  // a code not yet defined: corrupt data
        }
        if (next == (1u << codeSize) && codeSize < 12) ++codeSize;
        previous = static_cast<int>(code);

        const std::uint64_t n = length[code];
        if (n <= width - x) {
            spell(code, row + x);
            x += n;
            if (x == width) {
                onRow();
                x = 0;
                if (++done == rows) return done;
            }
        } else {
            spell(code, spill);
            std::uint64_t from = 0;
            while (from < n) {
                const std::uint64_t take = std::min(n - from, width - x);
                std::memcpy(row + x, spill + from, static_cast<std::size_t>(take) * sizeof(Index));
                from += take;
                x += take;
                if (x == width) {
                    onRow();
                    x = 0;
                    if (++done == rows) return done;
                }
            }
        }
        partial = x;
    }
}

}  // namespace qv::detail
