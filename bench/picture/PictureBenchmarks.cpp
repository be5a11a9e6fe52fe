/*
 * Registers the picture benchmarks with Google Benchmark. They cover decoding each input with
 * decodePicture and with peer decoders, memcpy baselines that cost only the production of the
 * output, BMP encoding of a large surface, and refusal of PNG headers that promise huge pictures.
 * Each benchmark first checks one result outside the timed loop and skips with an error when it is
 * wrong. Throughput goes into a rate counter named Mpx, which RatioTable reads by benchmark name.
 * Inputs are the lazily built statics of BenchInputs, so the first benchmark to use one pays for
 * building it before its loop starts.
 */
#include "PictureBenchmarks.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include "BenchInputs.h"
#include "PeerDecoders.h"
#include "picture/LargeMemory.h"
#include "picture/PictureFiles.h"
#include "picturewriters/PngWriter.h"

namespace qv::bench {
namespace {

using InputOf = const BenchInput& (*)();

// Throughput in megapixels per second of the picture's own size, so a
// decoder and its memcpy limit are counted alike.
void countPixels(benchmark::State& state, std::int64_t pixelsPerIteration) {
    // kIsRate divides the value by the elapsed time, so iterations times pixels over 1e6 becomes
    // megapixels per second: 10 iterations of 4096 x 4096 in 2 s give about 83.9.
    state.counters["Mpx"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(pixelsPerIteration) / 1e6,
                           benchmark::Counter::kIsRate);
}

// The first decode is checked against the input's pixels, so a decoder that
// gives none or gives garbage cannot post a figure.
void decodeOurs(benchmark::State& state, InputOf inputOf) {
    const BenchInput& input = inputOf();
    const std::optional<Picture> first = decodePicture(input.bytes);
    std::string wrong = "decodePicture gave none";
    // The length is checked before differenceFrom, which reads width x height x 3 bytes and would
    // run past a short buffer.
    if (first &&
        first->rgb.size() != static_cast<std::size_t>(first->width) * static_cast<std::size_t>(first->height) * 3u)
        wrong = "pixel buffer of the wrong length";
    else if (first)
        wrong = differenceFrom(input, first->width, first->height, first->rgb.data(), &first->mask);
    if (!wrong.empty()) {
        state.SkipWithError(("our decode is wrong: " + wrong).c_str());
        return;
    }
    for (auto _ : state) {
        std::optional<Picture> picture = decodePicture(input.bytes);
        benchmark::DoNotOptimize(picture);
    }
    countPixels(state, input.pixels());
}

void decodePeer(benchmark::State& state, InputOf inputOf, DecodedRgb (*decode)(std::span<const std::uint8_t>),
                bool exact) {
    const BenchInput& input = inputOf();
    const DecodedRgb first = decode(input.bytes);
    std::string wrong;
    // With exact false, only the presence of a picture and its size are checked.
    if (first.rgb() == nullptr)
        wrong = "no picture";
    else if (first.width != input.width || first.height != input.height)
        wrong = "wrong size";
    else if (exact)
        wrong = differenceFrom(input, first.width, first.height, first.rgb());
    if (!wrong.empty()) {
        state.SkipWithError(("peer decode is wrong: " + wrong).c_str());
        return;
    }
    for (auto _ : state) {
        DecodedRgb picture = decode(input.bytes);
        benchmark::DoNotOptimize(picture.rgb());
    }
    countPixels(state, input.pixels());
}

// For information: copying the output bytes into memory that is already
// mapped, with no allocation at all.
void copyOutputIntoMappedMemory(benchmark::State& state, InputOf inputOf) {
    const BenchInput& input = inputOf();
    // Filled before the loop, so its pages are mapped before any timed copy touches them.
    std::vector<std::uint8_t> into(input.rgb.size(), 1);
    for (auto _ : state) {
        std::memcpy(into.data(), input.rgb.data(), input.rgb.size());
        benchmark::DoNotOptimize(into.data());
        // ClobberMemory and DoNotOptimize keep the copy from being dropped as a store that is
        // never read.
        benchmark::ClobberMemory();
    }
    countPixels(state, input.pixels());
}

// The floor for a result returned in a fresh buffer: allocated the way our
// decoders allocate theirs (qv::assignFresh: unwritten, faulted in at once),
// then the copy.
void copyOutputIntoFreshBuffer(benchmark::State& state, InputOf inputOf) {
    const BenchInput& input = inputOf();
    for (auto _ : state) {
        PixelBytes into;
        // The buffer is allocated inside the loop, so every iteration pays for the allocation as
        // well as the copy.
        assignFresh(into, input.rgb.size());
        std::memcpy(into.data(), input.rgb.data(), input.rgb.size());
        benchmark::DoNotOptimize(into.data());
        benchmark::ClobberMemory();
    }
    countPixels(state, input.pixels());
}

// For information: a plain value-initialised vector, whose pages fault in
// one by one as the fill touches them.
void copyOutputIntoPlainVector(benchmark::State& state, InputOf inputOf) {
    const BenchInput& input = inputOf();
    for (auto _ : state) {
        Bytes into(input.rgb.size());
        std::memcpy(into.data(), input.rgb.data(), input.rgb.size());
        benchmark::DoNotOptimize(into.data());
        benchmark::ClobberMemory();
    }
    countPixels(state, input.pixels());
}

// Expects a 54-byte header, whose contents are not checked, followed by rows from bottom to top,
// each padded to a multiple of 4 bytes. In each triple, byte 0 must equal the pixel's low byte,
// then bits 8-15, then bits 16-23. Width 8192 gives a stride of 24576 with no padding; width 5
// would give 15 bytes, rounded up to 16.
std::string differenceFromSurface(const Bytes& file, const Surface& surface) {
    const std::size_t w = static_cast<std::size_t>(surface.width);
    const std::size_t stride = (w * 3 + 3) / 4 * 4;
    if (file.size() != 54 + stride * static_cast<std::size_t>(surface.height)) return "file of the wrong length";
    for (std::int32_t y = 0; y < surface.height; ++y) {
        // Row y of the surface is stored height-1-y rows into the pixel data.
        const std::uint8_t* row = file.data() + 54 + stride * static_cast<std::size_t>(surface.height - 1 - y);
        for (std::size_t x = 0; x < w; ++x) {
            const std::uint32_t px = surface.row(y)[x];
            if (row[x * 3] != static_cast<std::uint8_t>(px) || row[x * 3 + 1] != static_cast<std::uint8_t>(px >> 8) ||
                row[x * 3 + 2] != static_cast<std::uint8_t>(px >> 16))
                return "pixel bytes differ from the surface";
        }
    }
    return {};
}

void encodeOurs(benchmark::State& state) {
    const Surface& surface = mapSurfaceLarge();
    // One encode is checked before timing, so a wrong encoder posts no figure.
    const std::string wrong = differenceFromSurface(encodeBmp24(surface), surface);
    if (!wrong.empty()) {
        state.SkipWithError(("our encode is wrong: " + wrong).c_str());
        return;
    }
    for (auto _ : state) {
        Bytes file = encodeBmp24(surface);
        benchmark::DoNotOptimize(file.data());
    }
    countPixels(state, std::int64_t{surface.width} * surface.height);
}

// Encoding limits: copying the finished file's pixel bytes.
const BenchInput& encodedMap() {
    // width and height make pixels() count the surface's 8192 x 8192 pixels. rgb is the encoded
    // file with its 54-byte header removed, so the baselines copy the file's pixel bytes, padding
    // included.
    static const BenchInput input = [] {
        const Surface& surface = mapSurfaceLarge();
        BenchInput in;
        in.width = surface.width;
        in.height = surface.height;
        in.rgb = encodeBmp24(surface);
        // The min keeps the erase inside the file if it is shorter than 54 bytes.
        in.rgb.erase(in.rgb.begin(),
                     in.rgb.begin() + std::min<std::ptrdiff_t>(54, static_cast<std::ptrdiff_t>(in.rgb.size())));
        return in;
    }();
    return input;
}

// A PNG of some hundred bytes whose header promises side x side RGBA
// pixels: refused, each time for the reason expected, before anything is
// allocated.
void refusePngPromise(benchmark::State& state, std::uint32_t side, Refusal expected) {
    // Starts with the PNG signature, then a header for side x side pixels of colour type 6, which
    // is RGBA.
    Bytes file = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    writers::PngLayout layout;
    layout.width = side;
    layout.height = side;
    layout.colourType = 6;
    writers::appendPngChunk(file, "IHDR", writers::pngHeaderData(layout));
    // Only 64 zero bytes are compressed into IDAT, far fewer than the header promises.
    writers::appendPngChunk(file, "IDAT", writers::zlibCompress(Bytes(64, 0), 9));
    writers::appendPngChunk(file, "IEND", {});
    for (auto _ : state) {
        Refusal why = Refusal::None;
        std::optional<Picture> picture = decodePicture(file, why);
        // Any picture, or a refusal for another reason, stops the benchmark with an error. 65535
        // per side is expected to be refused as too large, and 32000 per side as having too little
        // data.
        if (picture || why != expected) {
            state.SkipWithError("the promise was not refused for its reason");
            return;
        }
        benchmark::DoNotOptimize(picture);
    }
    // Records the file's size, so the table shows how small the input behind the refusal is.
    state.counters["bytes"] = static_cast<double>(file.size());
}

// run is copied into the registered lambda, so it outlives this call. Times default to
// milliseconds; the small inputs pass microseconds.
void add(const std::string& name, std::function<void(benchmark::State&)> run,
         benchmark::TimeUnit unit = benchmark::kMillisecond) {
    benchmark::RegisterBenchmark(name.c_str(), [run](benchmark::State& state) { run(state); })->Unit(unit);
}

}  // namespace

// RatioTable looks these names up verbatim: a renamed benchmark turns its rows into "not run", or
// leaves a row with no peer figure.
void registerPictureBenchmarks() {
    add("decode/gif/ours", [](benchmark::State& s) { decodeOurs(s, gifTileset); });
    add("decode/gif/stb", [](benchmark::State& s) { decodePeer(s, gifTileset, decodeWithStb, true); });
    add("decode/gif/giflib", [](benchmark::State& s) { decodePeer(s, gifTileset, decodeGifWithGiflib, true); });

    add("decode/bmp24/ours", [](benchmark::State& s) { decodeOurs(s, bmp24Large); });
    add("decode/bmp24/stb", [](benchmark::State& s) { decodePeer(s, bmp24Large, decodeWithStb, true); });
    // The baselines copy bmp24Large's reference RGB, the same bytes a correct decode returns.
    add("decode/bmp24/fresh+memcpy", [](benchmark::State& s) { copyOutputIntoFreshBuffer(s, bmp24Large); });
    add("decode/bmp24/mapped+memcpy", [](benchmark::State& s) { copyOutputIntoMappedMemory(s, bmp24Large); });
    add("decode/bmp24/vector+memcpy", [](benchmark::State& s) { copyOutputIntoPlainVector(s, bmp24Large); });

    add("decode/jpeg/ours", [](benchmark::State& s) { decodeOurs(s, jpegPhoto); });
    // Other IDCT and upsampling: only the size is compared.
    add("decode/jpeg/stb", [](benchmark::State& s) { decodePeer(s, jpegPhoto, decodeWithStb, false); });
    add("decode/jpeg/libjpeg", [](benchmark::State& s) { decodePeer(s, jpegPhoto, decodeJpegWithLibjpeg, true); });

    add("decode/pcx8/ours", [](benchmark::State& s) { decodeOurs(s, pcx8Large); });
    add(
        "decode/icon/ours", [](benchmark::State& s) { decodeOurs(s, icon32); }, benchmark::kMicrosecond);
    add(
        "refuse/png/65535x65535-promise", [](benchmark::State& s) { refusePngPromise(s, 65535, Refusal::TooLarge); },
        benchmark::kMicrosecond);
    add(
        "refuse/png/32000x32000-promise",
        [](benchmark::State& s) { refusePngPromise(s, 32000, Refusal::TooLittleData); }, benchmark::kMicrosecond);

    add("encode/bmp24/ours", encodeOurs);
    // The encode baselines copy encodedMap's pixel bytes, the size of the file encodeBmp24 writes,
    // less the header.
    add("encode/bmp24/fresh+memcpy", [](benchmark::State& s) { copyOutputIntoFreshBuffer(s, encodedMap); });
    add("encode/bmp24/mapped+memcpy", [](benchmark::State& s) { copyOutputIntoMappedMemory(s, encodedMap); });
    add("encode/bmp24/vector+memcpy", [](benchmark::State& s) { copyOutputIntoPlainVector(s, encodedMap); });
}

}  // namespace qv::bench
