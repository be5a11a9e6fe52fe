/*
 * Lays the sheet out as bands of rows, terrain first and characters last. Each draw function
 * paints its band from the running row, and the increment after it is that band's height. A band
 * that grows needs its increment raised, or the next band draws over it.
 */
#include "art/tileset/TilesetSheet.h"

#include "art/tileset/Art.h"

namespace qv::tileset {

ArtCanvas drawTilesetSheet() {
    ArtCanvas canvas(kColumns * kCell, kRows * kCell);
    // Terrain first, characters last; the rows add up to 44.
    int row = 0;
    drawTerrain(canvas, row);
    row += 1;
    drawPlants(canvas, row);
    row += 4;
    drawBuildings(canvas, row);
    row += 6;
    drawPonds(canvas, row);
    row += 3;
    drawHedges(canvas, row);
    row += 2;
    drawFences(canvas, row);
    row += 2;
    drawWalls(canvas, row);
    row += 3;
    drawSigns(canvas, row);
    row += 2;
    drawFurniture(canvas, row);
    row += 4;
    drawItems(canvas, row);
    row += 4;
    drawRocks(canvas, row);
    row += 3;
    // Characters start at row 34, the sum of the increments above.
    drawCharacters(canvas, row);
    return canvas;
}

}  // namespace qv::tileset
