/* What every peer program does with the pixels: a binary PPM, header and
   rows written through stdio, as a small program would. */
#ifndef QV_BENCH_PEER_PPM_H
#define QV_BENCH_PEER_PPM_H

#include <stdio.h>

/* 0 when written, 1 when not. */
static int writePpm(const char* path, int width, int height, const unsigned char* rgb) {
    FILE* out = fopen(path, "wb");
    if (!out) {
        perror(path);
        return 1;
    }
    const size_t size = (size_t)width * (size_t)height * 3;
    int ok = fprintf(out, "P6\n%d %d\n255\n", width, height) > 0 && fwrite(rgb, 1, size, out) == size;
    ok = (fclose(out) == 0) && ok;
    if (!ok) perror(path);
    return ok ? 0 : 1;
}

static int peerUsage(const char* name) {
    fprintf(stderr, "usage: %s FILE OUT.ppm\n", name);
    return 2;
}

#endif
