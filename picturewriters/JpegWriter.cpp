/*
 * Compresses pictures to JPEG through libjpeg's memory destination. Each writeJpeg overload wraps
 * its sample source in a context plus a RowSource callback and hands both to run. run calls
 * compress, then copies libjpeg's output buffer into Bytes and frees it. An error inside libjpeg
 * longjmps back into compress, which then returns false, so the caller gets an empty result.
 */
#include "picturewriters/JpegWriter.h"

#include <csetjmp>
#include <cstdlib>
#include <vector>

namespace qv::writers {
namespace {

// manager is the first member, so the jpeg_error_mgr pointer that libjpeg holds in info->err can
// be cast back to the whole ErrorJump to reach jump.
struct ErrorJump {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void jumpOnError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1); }

// Hands out one row of samples at a time; row(y) may reuse its buffer.
using RowSource = const std::uint8_t* (*)(void* context, int y);

// libjpeg leaves by longjmp on errors: no object with a destructor lives in
// this frame.
bool compress(const JpegLayout& s, RowSource row, void* context, unsigned char** data, unsigned long* size) {
    jpeg_compress_struct info;
    ErrorJump error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jumpOnError;
    // setjmp returns nonzero on the second arrival, when jumpOnError fires. The compressor is then
    // destroyed before failure is reported.
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, data, size);
    info.image_width = static_cast<JDIMENSION>(s.width);
    info.image_height = static_cast<JDIMENSION>(s.height);
    info.input_components = s.components;
    info.in_color_space = s.space;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, s.quality, TRUE);
    if (s.progressive) jpeg_simple_progression(&info);
    // The sampling overrides come after jpeg_set_defaults, which fills comp_info for the colour
    // space.
    if (s.firstSamplingH != 0) info.comp_info[0].h_samp_factor = s.firstSamplingH;
    if (s.firstSamplingV != 0) info.comp_info[0].v_samp_factor = s.firstSamplingV;
    info.restart_in_rows = s.restartRows;
    jpeg_start_compress(&info, TRUE);
    // next_scanline advances by one on each jpeg_write_scanlines call, so each row index is asked
    // for once, from top to bottom.
    while (info.next_scanline < info.image_height) {
        JSAMPROW samples = const_cast<JSAMPROW>(row(context, static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &samples, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

Bytes run(const JpegLayout& s, RowSource row, void* context) {
    unsigned char* data = nullptr;
    unsigned long size = 0;
    Bytes out;
    if (compress(s, row, context, &data, &size)) out.assign(data, data + size);
    // The buffer is freed whether compression succeeded or not; std::free on null does nothing.
    std::free(data);
    return out;
}

struct FromFunction {
    const JpegLayout& layout;
    const std::function<std::uint8_t(int, int, int)>& sample;
    std::vector<std::uint8_t> row;
};

struct FromBuffer {
    const std::uint8_t* samples;
    std::size_t stride;
};

}  // namespace

Bytes writeJpeg(const JpegLayout& s, const std::function<std::uint8_t(int, int, int)>& sample) {
    // row is one reused buffer of width * components samples. It is refilled for each scanline,
    // with the components of each pixel interleaved.
    FromFunction source{s, sample, std::vector<std::uint8_t>(static_cast<std::size_t>(s.width * s.components))};
    const RowSource row = [](void* context, int y) -> const std::uint8_t* {
        auto& from = *static_cast<FromFunction*>(context);
        const int components = from.layout.components;
        for (int x = 0; x < from.layout.width; ++x)
            for (int c = 0; c < components; ++c)
                from.row[static_cast<std::size_t>(x) * static_cast<std::size_t>(components) +
                         static_cast<std::size_t>(c)] = from.sample(x, y, c);
        return from.row.data();
    };
    return run(s, row, &source);
}

Bytes writeJpeg(const JpegLayout& s, std::span<const std::uint8_t> samples) {
    const std::size_t stride = static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.components);
    // A buffer too short for height rows of stride bytes gives an empty result before libjpeg
    // starts.
    if (samples.size() < stride * static_cast<std::size_t>(s.height)) return {};
    FromBuffer source{samples.data(), stride};
    const RowSource row = [](void* context, int y) -> const std::uint8_t* {
        const auto& from = *static_cast<FromBuffer*>(context);
        // Row y is a pointer into the caller's buffer, with nothing copied.
        return from.samples + static_cast<std::size_t>(y) * from.stride;
    };
    return run(s, row, &source);
}

}  // namespace qv::writers
