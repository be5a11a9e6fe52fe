/* The editor's transparency rule as a small program would write it: a pixel
   whose alpha is below 128 becomes white, the others keep their colour;
   RGBA pixels packed into RGB in place. */
#ifndef QV_BENCH_PEER_TRANSPARENCY_H
#define QV_BENCH_PEER_TRANSPARENCY_H

#include <stddef.h>

static void rgbaToRgbInPlace(unsigned char* pixels, size_t count) {
    const unsigned char* src = pixels;
    unsigned char* dst = pixels;
    for (size_t i = 0; i < count; ++i, src += 4, dst += 3) {
        const int opaque = src[3] >= 128;
        const unsigned char r = src[0], g = src[1], b = src[2];
        dst[0] = opaque ? r : 255;
        dst[1] = opaque ? g : 255;
        dst[2] = opaque ? b : 255;
    }
}

#endif
