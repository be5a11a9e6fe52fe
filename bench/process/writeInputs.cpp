// quorvane-bench-inputs DIR: writes the whole-process benchmark's inputs
// into DIR, made from the same synthetic art as the in-process benchmarks:
//   bmp-4096.bmp   4096 x 4096, 24-bit (the map file format)
//   jpeg-4096.jpg  4096 x 4096 photograph, quality 90
//   gif-2048.gif   2048 x 2048 tileset art, 256 colours
//   png-tileset-4096.png  4096 x 4096 RGBA: 32 x 32 tiles of the default
//                  tileset (TILESET.gif when given, else tileset art) pasted in
//                  a shuffled order, white made transparent, zlib level 6
//   png-photo-4096.png    4096 x 4096 RGB photograph, zlib level 6
// Both PNG files are written by libpng with its default filter choice, as
// image editors write them.
//
//   write-bench-inputs DIR [TILESET.gif]
#include <png.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "picture/PictureFiles.h"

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

// A PNG of 8-bit samples, 3 or 4 channels, top row first.
qv::Bytes writePngWithLibpng(int width, int height, int channels, const std::vector<std::uint8_t>& pixels) {
    qv::Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t length) {
            auto* bytes = static_cast<qv::Bytes*>(png_get_io_ptr(p));
            bytes->insert(bytes->end(), data, data + length);
        },
        nullptr);
    png_set_compression_level(png, 6);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * channels);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// The tiles of the default tileset, or of tileset art where it is not at hand.
qv::Picture tileSource(const char* tilesetPath) {
    if (tilesetPath != nullptr) {
        if (std::FILE* file = std::fopen(tilesetPath, "rb")) {
            qv::Bytes bytes;
            std::uint8_t buffer[65536];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
                bytes.insert(bytes.end(), buffer, buffer + n);
            std::fclose(file);
            if (auto picture = qv::decodePicture(bytes)) return std::move(*picture);
        }
        std::fprintf(stderr, "write-bench-inputs: %s gives no picture; using tileset art\n", tilesetPath);
    }
    const qv::bench::IndexedArt art = qv::bench::makeTilesetArt(1024, 1024);
    qv::Picture picture;
    picture.width = art.width;
    picture.height = art.height;
    const std::vector<std::uint8_t> rgb = art.rgb();
    picture.rgb.assign(rgb.begin(), rgb.end());
    return picture;
}

// 32 x 32 tiles pasted in a shuffled order over 4096 x 4096; white pixels
// transparent (stored as transparent black, as editors store them), the
// others opaque.
qv::Bytes tilesetPng(const char* tilesetPath) {
    const qv::Picture source = tileSource(tilesetPath);
    constexpr int kSide = 4096;
    constexpr int kTile = 32;
    const int across = source.width / kTile;
    const int tiles = across * (source.height / kTile);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kSide) * kSide * 4);
    std::uint32_t random = 12345;
    for (int ty = 0; ty < kSide / kTile; ++ty)
        for (int tx = 0; tx < kSide / kTile; ++tx) {
            random = random * 1664525u + 1013904223u;
            const int tile = static_cast<int>((random >> 8) % static_cast<std::uint32_t>(tiles));
            const int sx = tile % across * kTile;
            const int sy = tile / across * kTile;
            for (int y = 0; y < kTile; ++y)
                for (int x = 0; x < kTile; ++x) {
                    const std::uint8_t* s = &source.rgb[(static_cast<std::size_t>(sy + y) * source.width + sx + x) * 3];
                    std::uint8_t* d = &rgba[(static_cast<std::size_t>(ty * kTile + y) * kSide + tx * kTile + x) * 4];
                    const bool white = s[0] == 255 && s[1] == 255 && s[2] == 255;
                    d[0] = white ? 0 : s[0];
                    d[1] = white ? 0 : s[1];
                    d[2] = white ? 0 : s[2];
                    d[3] = white ? 0 : 255;
                }
        }
    return writePngWithLibpng(kSide, kSide, 4, rgba);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s DIR [TILESET.gif]\n", argv[0]);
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
        {"png-tileset-4096.png", tilesetPng(argc == 3 ? argv[2] : nullptr)},
        {"png-photo-4096.png", writePngWithLibpng(4096, 4096, 3, qv::bench::makePhotoRgb(4096, 4096))},
    };
    for (const auto& f : files) {
        if (!writeFile(dir + "/" + f.name, f.bytes)) {
            std::fprintf(stderr, "cannot write %s/%s\n", dir.c_str(), f.name);
            return 1;
        }
    }
    return 0;
}
