#pragma once
// The themes of the sheet. Each draws whole rows starting at firstRow.
#include "art/tileset/ArtCanvas.h"

namespace qv::tileset {

void drawTerrain(ArtCanvas& canvas, int firstRow);     // 1 row
void drawPlants(ArtCanvas& canvas, int firstRow);      // 4 rows: trees and bushes
void drawBuildings(ArtCanvas& canvas, int firstRow);   // 6 rows: tents, roofs, walls
void drawPonds(ArtCanvas& canvas, int firstRow);       // 3 rows
void drawHedges(ArtCanvas& canvas, int firstRow);      // 2 rows
void drawFences(ArtCanvas& canvas, int firstRow);      // 2 rows
void drawWalls(ArtCanvas& canvas, int firstRow);       // 3 rows: walls and windows
void drawSigns(ArtCanvas& canvas, int firstRow);       // 2 rows
void drawFurniture(ArtCanvas& canvas, int firstRow);   // 4 rows
void drawItems(ArtCanvas& canvas, int firstRow);       // 4 rows
void drawRocks(ArtCanvas& canvas, int firstRow);       // 3 rows
void drawCharacters(ArtCanvas& canvas, int firstRow);  // 10 rows

}  // namespace qv::tileset
