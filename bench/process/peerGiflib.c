/* A small program that decodes a GIF file with giflib and looks its first
   image's indices up in the colour table, then writes the logical screen as
   PPM (the image in its top-left corner, black elsewhere). */
#include <stdlib.h>

#include <gif_lib.h>

#include "PeerPpm.h"

int main(int argc, char** argv) {
    if (argc != 3) return peerUsage(argv[0]);
    int error = 0;
    GifFileType* gif = DGifOpenFileName(argv[1], &error);
    if (!gif) {
        fprintf(stderr, "none: %s\n", GifErrorString(error));
        return 1;
    }
    if (DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1) {
        fprintf(stderr, "none: %s\n", GifErrorString(gif->Error));
        DGifCloseFile(gif, &error);
        return 1;
    }
    const SavedImage* image = &gif->SavedImages[0];
    const ColorMapObject* map = image->ImageDesc.ColorMap ? image->ImageDesc.ColorMap : gif->SColorMap;
    const int width = gif->SWidth, height = gif->SHeight;
    unsigned char* rgb = calloc((size_t)width * (size_t)height, 3);
    if (!rgb || !map) {
        fprintf(stderr, "none: %s\n", rgb ? "no colour table" : "out of memory");
        free(rgb);
        DGifCloseFile(gif, &error);
        return 1;
    }
    const int w = image->ImageDesc.Width < width ? image->ImageDesc.Width : width;
    const int h = image->ImageDesc.Height < height ? image->ImageDesc.Height : height;
    for (int y = 0; y < h; ++y) {
        const GifByteType* src = image->RasterBits + (size_t)y * (size_t)image->ImageDesc.Width;
        unsigned char* dst = rgb + (size_t)y * (size_t)width * 3;
        for (int x = 0; x < w; ++x, dst += 3) {
            if (src[x] >= map->ColorCount) continue;
            const GifColorType c = map->Colors[src[x]];
            dst[0] = c.Red;
            dst[1] = c.Green;
            dst[2] = c.Blue;
        }
    }
    const int code = writePpm(argv[2], width, height, rgb);
    free(rgb);
    DGifCloseFile(gif, &error);
    return code;
}
