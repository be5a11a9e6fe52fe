/* A small program that decodes a JPEG file with libjpeg(-turbo) straight to
   RGB scanlines in one buffer, then writes it as PPM. */
#include <setjmp.h>
#include <stdio.h>
#include <stdlib.h>

#include <jpeglib.h>

#include "PeerPpm.h"

/* Puts libjpeg's error manager first, so the manager pointer in info.err can be cast back to this
   struct in jumpOnError. */
struct ErrorJump {
    struct jpeg_error_mgr manager;
    jmp_buf jump;
};

/* Replaces error_exit, which must not return: prints libjpeg's message, then jumps back to main's
   setjmp. */
static void jumpOnError(j_common_ptr info) {
    (*info->err->output_message)(info);
    longjmp(((struct ErrorJump*)info->err)->jump, 1);
}

int main(int argc, char** argv) {
    if (argc != 3) return peerUsage(argv[0]);
    FILE* in = fopen(argv[1], "rb");
    if (!in) {
        perror(argv[1]);
        return 1;
    }
    struct jpeg_decompress_struct info;
    struct ErrorJump error;
    /* volatile, so the cleanup after longjmp sees the buffer assigned after setjmp. */
    unsigned char* volatile rgb = NULL;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jumpOnError;
    /* A libjpeg error or a failed malloc lands here and frees what was made. */
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        free(rgb);
        fclose(in);
        fprintf(stderr, "none\n");
        return 1;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, in);
    jpeg_read_header(&info, TRUE);
    /* Set after the header is read and before decompression starts, so the output is three-byte
       RGB. */
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    const size_t stride = (size_t)info.output_width * 3;
    rgb = malloc(stride * info.output_height);
    if (!rgb) longjmp(error.jump, 1);
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[8];
        int n = 0;
        /* Gives libjpeg up to eight row pointers at a time. It may return fewer rows, so the loop
           follows output_scanline. */
        for (; n < 8 && info.output_scanline + (unsigned)n < info.output_height; ++n)
            rows[n] = rgb + (info.output_scanline + (size_t)n) * stride;
        jpeg_read_scanlines(&info, rows, (JDIMENSION)n);
    }
    jpeg_finish_decompress(&info);
    const int code = writePpm(argv[2], (int)info.output_width, (int)info.output_height, rgb);
    jpeg_destroy_decompress(&info);
    free(rgb);
    fclose(in);
    return code;
}
