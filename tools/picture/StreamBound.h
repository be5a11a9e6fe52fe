#pragma once
// How much of a stream (a pipe, standard input) is worth reading for the
// picture it starts with: the tool reads no further, so an endless stream
// cannot make it read on to its reservation.
#include <cstdint>
#include <span>

namespace qv::tool {

// How many bytes the first bytes of a stream tell a decoder can ever use,
// or 0 while they cannot tell yet (read on). Bytes of no kind the decoders
// read need nothing more; a BMP of plain rows and a PCX file end where
// their headers say; other kinds (compressed streams whose length no header
// gives) are read to their end, within the tool's reservation.
std::uint64_t usefulStreamBytes(std::span<const std::uint8_t> soFar);

// The bytes that tell a file's kind.
inline constexpr std::uint64_t kKindBytes = 16;

}  // namespace qv::tool
