// quorvane-make-tileset: draws the default tileset and writes it as a GIF,
// as a C++ source embedding that GIF, and optionally as raw RGB bytes (the
// colours the GIF must decode to, for checking the encoder).
//
//   quorvane-make-tileset --gif out.gif [--cpp out.cpp] [--raw out.rgb]
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "art/tileset/ArtPalette.h"
#include "art/tileset/EmbedSource.h"
#include "art/tileset/TilesetSheet.h"
#include "picturewriters/GifWriter.h"

namespace {

// One image at (0, 0) in the sheet's 256 colours, index kClear transparent
// and the background colour. The encoder clears its code table at the first
// code after it fills, which keeps the file byte for byte as it has always
// been.
qv::Bytes encodeSheet(const qv::tileset::ArtCanvas& sheet) {
    using namespace qv::writers;
    GifLayout layout;
    layout.screenWidth = static_cast<std::uint16_t>(sheet.width());
    layout.screenHeight = static_cast<std::uint16_t>(sheet.height());
    for (const qv::tileset::Rgb& c : qv::tileset::ArtPalette::get().colours())
        layout.globalTable.push_back({c.r, c.g, c.b});
    layout.backgroundIndex = qv::tileset::kClear;
    GifImage image;
    image.width = layout.screenWidth;
    image.height = layout.screenHeight;
    image.indices = sheet.pixels();
    image.whenFull = FullTable::ClearAtNextCode;
    image.control = GifGraphicControl{0, qv::tileset::kClear};
    layout.images.push_back(std::move(image));
    return writeGif(layout);
}

bool writeFile(const std::string& path, const void* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace qv::tileset;
    std::string gifPath, cppPath, rawPath;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--gif") == 0)
            gifPath = argv[i + 1];
        else if (std::strcmp(argv[i], "--cpp") == 0)
            cppPath = argv[i + 1];
        else if (std::strcmp(argv[i], "--raw") == 0)
            rawPath = argv[i + 1];
        else {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            return 2;
        }
    }
    if (gifPath.empty() || argc % 2 == 0) {
        std::fprintf(stderr, "usage: %s --gif out.gif [--cpp out.cpp] [--raw out.rgb]\n", argv[0]);
        return 2;
    }

    const ArtCanvas sheet = drawTilesetSheet();
    const auto& colours = ArtPalette::get().colours();
    const std::vector<std::uint8_t> gif = encodeSheet(sheet);
    if (!writeFile(gifPath, gif.data(), gif.size())) {
        std::fprintf(stderr, "cannot write %s\n", gifPath.c_str());
        return 1;
    }
    if (!cppPath.empty()) {
        const std::string source = embedTilesetSource(gif);
        if (!writeFile(cppPath, source.data(), source.size())) {
            std::fprintf(stderr, "cannot write %s\n", cppPath.c_str());
            return 1;
        }
    }
    if (!rawPath.empty()) {
        std::vector<std::uint8_t> rgb;
        rgb.reserve(sheet.pixels().size() * 3);
        for (const std::uint8_t i : sheet.pixels()) {
            rgb.push_back(colours[i].r);
            rgb.push_back(colours[i].g);
            rgb.push_back(colours[i].b);
        }
        if (!writeFile(rawPath, rgb.data(), rgb.size())) {
            std::fprintf(stderr, "cannot write %s\n", rawPath.c_str());
            return 1;
        }
    }
    return 0;
}
