/* A small program that decodes a picture file with the single-file image
   loader, asking for three channels, and writes it as PPM. */
#include <stdlib.h>

#include <stb_image.h>

#include "PeerPpm.h"

int main(int argc, char** argv) {
    if (argc != 3) return peerUsage(argv[0]);
    int width = 0, height = 0, channels = 0;
    unsigned char* rgb = stbi_load(argv[1], &width, &height, &channels, 3);
    if (!rgb) {
        fprintf(stderr, "none: %s\n", stbi_failure_reason());
        return 1;
    }
    const int code = writePpm(argv[2], width, height, rgb);
    stbi_image_free(rgb);
    return code;
}
