// quorvane-bench-inputs DIR: writes the whole-process benchmark's inputs
// into DIR, made from the same synthetic art as the in-process benchmarks:
//   bmp-4096.bmp   4096 x 4096, 24-bit (the map file format)
//   jpeg-4096.jpg  4096 x 4096 photograph, quality 90
//   gif-2048.gif   2048 x 2048 tileset art, 256 colours
#include <cstdio>
#include <string>

#include "../picture/ArtFiles.h"
#include "../picture/BenchInputs.h"
#include "../picture/SyntheticArt.h"

namespace {

bool writeFile(const std::string& path, const qv::Bytes& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool ok = !bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    const struct {
        const char* name;
        qv::Bytes bytes;
    } files[] = {
        {"bmp-4096.bmp", qv::bench::bmp24Large().bytes},
        {"jpeg-4096.jpg", qv::bench::jpegPhoto().bytes},
        {"gif-2048.gif", qv::bench::writeGif(qv::bench::makeTilesetArt(2048, 2048))},
    };
    for (const auto& f : files) {
        if (!writeFile(dir + "/" + f.name, f.bytes)) {
            std::fprintf(stderr, "cannot write %s/%s\n", dir.c_str(), f.name);
            return 1;
        }
    }
    return 0;
}
