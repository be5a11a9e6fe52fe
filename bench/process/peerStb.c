/* A small program that decodes a picture file with the single-file image
   loader and writes it as PPM. It asks for three channels, or for four where
   the file has alpha (a PNG's), which the editor's transparency rule then
   turns into white where it is below 128. */
#include <stdlib.h>

#include <stb_image.h>

#include "PeerPpm.h"
#include "PeerTransparency.h"

int main(int argc, char** argv) {
    if (argc != 3) return peerUsage(argv[0]);
    int width = 0, height = 0, channels = 0;
    if (!stbi_info(argv[1], &width, &height, &channels)) {
        fprintf(stderr, "none: %s\n", stbi_failure_reason());
        return 1;
    }
    const int alpha = channels == 2 || channels == 4;
    unsigned char* rgb = stbi_load(argv[1], &width, &height, &channels, alpha ? 4 : 3);
    if (!rgb) {
        fprintf(stderr, "none: %s\n", stbi_failure_reason());
        return 1;
    }
    if (alpha) rgbaToRgbInPlace(rgb, (size_t)width * (size_t)height);
    const int code = writePpm(argv[2], width, height, rgb);
    stbi_image_free(rgb);
    return code;
}
