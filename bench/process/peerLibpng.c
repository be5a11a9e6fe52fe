/* A small program that decodes a PNG file with libpng, its pixels as the
   editor takes them (16-bit samples cut to 8, palettes, grey and tRNS
   expanded to RGBA, no gamma), a pixel whose alpha is below 128 made white,
   then writes it as PPM. */
#include <png.h>
#include <setjmp.h>
#include <stdio.h>
#include <stdlib.h>

#include "PeerPpm.h"
#include "PeerTransparency.h"

int main(int argc, char** argv) {
    if (argc != 3) return peerUsage(argv[0]);
    FILE* in = fopen(argv[1], "rb");
    if (!in) {
        perror(argv[1]);
        return 1;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
    png_infop info = png_create_info_struct(png);
    unsigned char* volatile rgba = NULL;
    png_bytep* volatile rows = NULL;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, NULL);
        free(rgba);
        free(rows);
        fclose(in);
        fprintf(stderr, "none\n");
        return 1;
    }
    png_init_io(png, in);
    png_read_info(png, info);
    png_set_strip_16(png);
    png_set_expand(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const size_t stride = (size_t)width * 4;
    rgba = malloc(stride * height);
    rows = malloc(sizeof(png_bytep) * height);
    if (!rgba || !rows) png_error(png, "out of memory");
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = rgba + y * stride;
    png_read_image(png, rows);
    png_read_end(png, NULL);
    png_destroy_read_struct(&png, &info, NULL);
    fclose(in);
    rgbaToRgbInPlace(rgba, (size_t)width * height);
    const int code = writePpm(argv[2], (int)width, (int)height, rgba);
    free(rgba);
    free(rows);
    return code;
}
