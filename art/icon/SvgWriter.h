#pragma once
// The icon as SVG: one rectangle per run of equal pixels in a row, drawn
// with crisp edges, so the scalable icon is the pixel art itself.
#include <string>

#include "art/icon/IconArt.h"

namespace qv::icon {

std::string pixelArtSvg(const IconImage& image);

}  // namespace qv::icon
