#pragma once
// The whole default tileset: 20 x 44 cells of 32 x 32 pixels.
#include "art/tileset/ArtCanvas.h"

namespace qv::tileset {

ArtCanvas drawTilesetSheet();

}  // namespace qv::tileset
