/*
 * Copies a 32-pixel cell pixel by pixel through at and set. A source off the canvas reads as
 * clear, and a target off the canvas is left unwritten. Mirroring reads the source columns right
 * to left.
 */
#include "art/tileset/ArtCanvas.h"

namespace qv::tileset {

void ArtCanvas::copyCell(int fromCol, int fromRow, int toCol, int toRow, bool mirror) {
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            const int sx = mirror ? kCell - 1 - x : x;
            set(toCol * kCell + x, toRow * kCell + y, at(fromCol * kCell + sx, fromRow * kCell + y));
        }
}

}  // namespace qv::tileset
