#pragma once
// The editor has no alpha. A pixel that is mostly transparent becomes pure
// white, which shows white in a tileset and which every stamp leaves out; any
// other pixel keeps its stored colour, neither premultiplied nor blended onto
// a background (either would leave halos around the shapes).
#include <cstdint>

namespace qv::detail {

// Alpha from this value up counts as opaque.
inline constexpr std::uint8_t kOpaqueAlpha = 128;

// Writes a pixel's red, green and blue at out under that rule.
inline void putPixelWithAlpha(std::uint8_t* out, std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                              std::uint8_t alpha) {
    const bool opaque = alpha >= kOpaqueAlpha;
    out[0] = opaque ? red : std::uint8_t{0xFF};
    out[1] = opaque ? green : std::uint8_t{0xFF};
    out[2] = opaque ? blue : std::uint8_t{0xFF};
}

}  // namespace qv::detail
