/*
 * Copies the built-in tileset GIF, element by element, into a new Bytes buffer.
 */
#include "app/DefaultTilesetBytes.h"

#include <iterator>

#include "art/tileset/DefaultTileset.h"

namespace qv {

Bytes defaultTilesetBytes() {
    const auto& gif = defaultTilesetGif();
    return Bytes(std::begin(gif), std::end(gif));
}

}  // namespace qv
