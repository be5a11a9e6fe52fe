// JPEG through libjpeg. libjpeg reports fatal errors by calling error_exit,
// which here jumps back with longjmp; the functions that call setjmp hold no
// object with a destructor, and every C++ object lives in decodeJpeg, whose
// frame no jump skips.
#include <algorithm>
#include <condition_variable>
#include <csetjmp>
#include <cstdio>
#include <mutex>
#include <optional>
#include <vector>

#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>

#include "picture/DecodeTarget.h"
#include "picture/Decoders.h"

namespace qv::detail {
namespace {

// Progressive files can hold any number of scans, each a pass over the whole
// image; more than this many is taken as hostile.
constexpr int kMaxScans = 1000;
// Each scan passes over every block of its components, even a scan with no
// data; this many block visits in all take about a second.
constexpr std::uint64_t kMaxBlockVisits = std::uint64_t{1} << 27;
// Every block of a complete file costs at least one bit (its DC code) and
// usually far more; a file needs a byte for every 16 blocks it promises, so
// that its data could fill at least half of the picture. The bytes counted
// are those from the first scan's coded data on: comments, profiles and
// other segments before it describe no pixel, and padding with them must
// not buy a huge picture.
constexpr std::uint64_t kMaxBlocksPerByte = 16;
// libjpeg's own working memory (whole-image coefficient buffers of
// progressive files), on top of the picture itself.
constexpr long kMaxLibraryMemory = 1L << 30;

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    Refusal why = Refusal::BadData;  // the reason a jump back gives
};

[[noreturn]] void jumpBack(j_common_ptr cinfo, Refusal why) {
    auto* error = reinterpret_cast<ErrorManager*>(cinfo->err);
    error->why = why;
    std::longjmp(error->jump, 1);
}

// libjpeg's fatal errors. Its working memory cap ends up asking for a
// backing store, which this build has none of; running out of memory below
// the cap is told apart.
[[noreturn]] void abandonDecode(j_common_ptr cinfo) {
    switch (cinfo->err->msg_code) {
        case JERR_NO_BACKING_STORE: jumpBack(cinfo, Refusal::WorkingMemory);
        case JERR_OUT_OF_MEMORY: jumpBack(cinfo, Refusal::OutOfMemory);
        case JERR_NO_IMAGE: jumpBack(cinfo, Refusal::NoImage);
        default: jumpBack(cinfo, Refusal::BadData);
    }
}

// Warnings and traces are dropped: the editor shows no messages.
void ignoreMessage(j_common_ptr, int) {}
void ignoreOutput(j_common_ptr) {}

// The bytes are in memory already; when they run out, the library is handed
// an end-of-image marker, so a truncated file ends as libjpeg ends any image
// whose data stops early (the missing part grey).
struct MemorySource {
    jpeg_source_mgr base;
    const JOCTET* bytes;
    std::size_t size;
};

const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

void initSource(j_decompress_ptr) {}

boolean fillInputBuffer(j_decompress_ptr cinfo) {
    WARNMS(cinfo, JWRN_JPEG_EOF);
    cinfo->src->next_input_byte = kEndOfImage;
    cinfo->src->bytes_in_buffer = 2;
    return TRUE;
}

void skipInputData(j_decompress_ptr cinfo, long count) {
    jpeg_source_mgr* src = cinfo->src;
    if (count <= 0) return;
    while (static_cast<unsigned long>(count) > src->bytes_in_buffer) {
        count -= static_cast<long>(src->bytes_in_buffer);
        fillInputBuffer(cinfo);  // never fails; the marker it gives is never skipped past twice
        if (src->bytes_in_buffer == 2 && src->next_input_byte == kEndOfImage) {
            // Skipping into the fake marker would lose it: stop in front of it.
            return;
        }
    }
    src->next_input_byte += count;
    src->bytes_in_buffer -= static_cast<std::size_t>(count);
}

void termSource(j_decompress_ptr) {}

// Blocks of every component, as the frame header gives them.
std::uint64_t frameBlocks(const jpeg_decompress_struct& cinfo) {
    std::uint64_t blocks = 0;
    for (int i = 0; i < cinfo.num_components; ++i)
        blocks += std::uint64_t{cinfo.comp_info[i].width_in_blocks} * cinfo.comp_info[i].height_in_blocks;
    return blocks;
}

struct ScanBudget {
    jpeg_progress_mgr base;
    int scansSeen = 0;
    std::uint64_t blockVisits = 0;
};

// Called before each step of reading the input: a new scan is counted, and
// its blocks, before the library passes over them.
void checkScanBudget(j_common_ptr common) {
    if (!common->is_decompressor) return;
    const auto cinfo = reinterpret_cast<j_decompress_ptr>(common);
    auto* budget = reinterpret_cast<ScanBudget*>(cinfo->progress);
    if (cinfo->input_scan_number <= budget->scansSeen) return;
    budget->scansSeen = cinfo->input_scan_number;
    if (budget->scansSeen > kMaxScans) jumpBack(common, Refusal::TooManyScans);
    for (int i = 0; i < cinfo->comps_in_scan; ++i) {
        const jpeg_component_info* component = cinfo->cur_comp_info[i];
        budget->blockVisits += std::uint64_t{component->width_in_blocks} * component->height_in_blocks;
    }
    if (budget->blockVisits > kMaxBlockVisits) jumpBack(common, Refusal::TooMuchWork);
}

struct Session {
    jpeg_decompress_struct cinfo;
    ErrorManager error;
    MemorySource source;
    ScanBudget progress;
};

void prepare(Session* s, const std::uint8_t* bytes, std::size_t size) {
    s->cinfo.err = jpeg_std_error(&s->error.base);
    s->error.base.error_exit = abandonDecode;
    s->error.base.emit_message = ignoreMessage;
    s->error.base.output_message = ignoreOutput;
    s->source.base.init_source = initSource;
    s->source.base.fill_input_buffer = fillInputBuffer;
    s->source.base.skip_input_data = skipInputData;
    s->source.base.resync_to_restart = jpeg_resync_to_restart;
    s->source.base.term_source = termSource;
    s->source.base.next_input_byte = bytes;
    s->source.base.bytes_in_buffer = size;
    s->progress.base.progress_monitor = checkScanBudget;
}

// Step 1: create the decompressor and read the header.
Refusal readHeader(Session* s) {
    if (setjmp(s->error.jump)) return s->error.why;
    jpeg_create_decompress(&s->cinfo);
    s->cinfo.src = &s->source.base;
    s->cinfo.progress = &s->progress.base;
    s->cinfo.mem->max_memory_to_use = kMaxLibraryMemory;
    // With an image required and a source that never suspends, any other
    // outcome than a header is a fatal error, which jumps back above.
    jpeg_read_header(&s->cinfo, TRUE);
    // One or three components come out as red, green, blue (grey repeated);
    // four-component files come out as CMYK and are converted afterwards.
    switch (s->cinfo.jpeg_color_space) {
        case JCS_CMYK:
        case JCS_YCCK: s->cinfo.out_color_space = JCS_CMYK; break;
        default: s->cinfo.out_color_space = JCS_RGB; break;
    }
    jpeg_calc_output_dimensions(&s->cinfo);
    return Refusal::None;
}

// Step 2: start decompressing. Working memory is set up here, and a
// progressive file's scans are all read into it, so every cap on the
// library's memory and work applies before the picture is allocated.
Refusal startDecompress(Session* s) {
    if (setjmp(s->error.jump)) return s->error.why;
    jpeg_start_decompress(&s->cinfo);  // never suspends: the source always has bytes
    return Refusal::None;
}

// Step 3: decode the next count scanlines into rows. Fewer than asked for
// is taken as an error, so the loop around it always ends.
Refusal readScanlines(Session* s, JSAMPROW* rows, JDIMENSION count) {
    if (setjmp(s->error.jump)) return s->error.why;
    JDIMENSION done = 0;
    while (done < count) {
        const JDIMENSION got = jpeg_read_scanlines(&s->cinfo, rows + done, count - done);
        if (got == 0) return Refusal::BadData;
        done += got;
    }
    return Refusal::None;
}

// Skips the next count scanlines: the entropy-coded data is read, nothing
// more is done with it. Fewer than asked for is an error.
Refusal skipScanlines(Session* s, JDIMENSION count) {
    if (setjmp(s->error.jump)) return s->error.why;
    if (jpeg_skip_scanlines(&s->cinfo, count) != count) return Refusal::BadData;
    return Refusal::None;
}

// Adobe programs store CMYK inverted (0 is full ink), and so do the files
// libjpeg converts from YCCK; both come out of the library in that form.
void cmykToRgb(const std::uint8_t* cmyk, std::uint8_t* rgb, std::uint64_t pixels, bool inverted) {
    for (std::uint64_t i = 0; i < pixels; ++i, cmyk += 4, rgb += 3) {
        unsigned c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        rgb[0] = static_cast<std::uint8_t>((c * k + 127) / 255);
        rgb[1] = static_cast<std::uint8_t>((m * k + 127) / 255);
        rgb[2] = static_cast<std::uint8_t>((y * k + 127) / 255);
    }
}

// Destroys the decompressor whatever happened; destroying never fails.
struct SessionGuard {
    Session* s;
    bool created = false;
    ~SessionGuard() {
        if (created) jpeg_destroy_decompress(&s->cinfo);
    }
};

// Opens a session on the bytes and reads their header; the guard destroys it.
Refusal open(Session* s, SessionGuard& guard, std::span<const std::uint8_t> bytes) {
    prepare(s, bytes.data(), bytes.size());
    guard.created = true;  // jpeg_create_decompress runs first in readHeader; destroying a half-made one is safe
    return readHeader(s);
}

// Rows are decoded this many at a time.
constexpr JDIMENSION kBatch = 16;

// Rows [first, end) of the picture from a started session, whose next
// scanline is first, a batch at a time. Red-green-blue rows are decoded
// straight where the target wants them; CMYK comes through cmykRows.
Refusal decodeRows(Session* s, DecodeTarget::Batches& batches, std::uint64_t first, std::uint64_t end,
                   std::vector<std::uint8_t>& cmykRows) {
    const bool cmyk = s->cinfo.out_color_space == JCS_CMYK;
    const bool inverted = s->cinfo.saw_Adobe_marker != 0;
    const std::uint64_t width = s->cinfo.output_width;
    JSAMPROW rows[kBatch];
    for (std::uint64_t y = first; y < end; y += kBatch) {
        const JDIMENSION count = static_cast<JDIMENSION>(std::min<std::uint64_t>(kBatch, end - y));
        std::uint8_t* out = batches.at(y, count);
        for (JDIMENSION i = 0; i < count; ++i) rows[i] = cmyk ? cmykRows.data() + i * width * 4 : out + i * width * 3;
        if (const Refusal read = readScanlines(s, rows, count); read != Refusal::None) return read;
        if (cmyk) cmykToRgb(cmykRows.data(), out, width * count, inverted);
        batches.written();
    }
    return Refusal::None;
}

// Where the rows of two decoders of one picture meet. The top decoder decodes
// rows from the first on. The bottom decoder skips rows from the first on,
// at a fraction of the cost of decoding them, until it has as many rows left
// below it as the top decoder has above it; from there it decodes to the
// last row, and the top decoder stops at that row. The top decoder waits
// only for the bottom one to be ahead of it, which it is but at the start;
// the bottom decoder never waits, and when it stops early (it failed, or
// skipped to the end) the top decoder decodes every row.
class Meeting {
public:
    explicit Meeting(std::uint64_t height) : height_(height) {}

    // The top decoder, with the rows above done decoded: where its next batch
    // of at most batch rows ends; done itself when it has no more rows.
    std::uint64_t topBatchEnd(std::uint64_t done, std::uint64_t batch) {
        const std::uint64_t wanted = std::min(done + batch, height_);
        std::unique_lock lock(mutex_);
        topDone_ = done;
        bottomMoved_.wait(lock, [&] { return meeting_ || bottomSkipped_ >= wanted; });
        return std::min(wanted, meeting_.value_or(height_));
    }

    // What the bottom decoder, with the rows above skipped skipped, does next.
    enum class Next { SkipOn, DecodeFromHere, Stop };
    Next bottomAt(std::uint64_t skipped) {
        const std::lock_guard lock(mutex_);
        if (meeting_) return Next::Stop;  // the top decoder has taken every row
        bottomSkipped_ = skipped;
        if (2 * skipped >= height_ + topDone_) meeting_ = skipped;
        bottomMoved_.notify_one();
        return meeting_ ? Next::DecodeFromHere : Next::SkipOn;
    }

    // The bottom decoder decodes no row: the top decoder is to decode them all.
    void bottomStops() {
        const std::lock_guard lock(mutex_);
        if (!meeting_) meeting_ = height_;
        bottomMoved_.notify_one();
    }

private:
    std::mutex mutex_;
    std::condition_variable bottomMoved_;
    const std::uint64_t height_;
    std::uint64_t topDone_ = 0;
    std::uint64_t bottomSkipped_ = 0;
    std::optional<std::uint64_t> meeting_;
};

Refusal decodeTop(Session* s, DecodeTarget& target, Meeting& meeting, std::vector<std::uint8_t>& cmykRows) {
    DecodeTarget::Batches batches = target.batches(kBatch);
    for (std::uint64_t done = 0;;) {
        const std::uint64_t end = meeting.topBatchEnd(done, kBatch);
        if (end == done) return Refusal::None;
        if (const Refusal read = decodeRows(s, batches, done, end, cmykRows); read != Refusal::None) return read;
        done = end;
    }
}

// The bottom decoder's refusal counts only for the rows it decodes: one that
// stops before them leaves every row, and any fault in them, to the top decoder.
Refusal decodeBottom(std::span<const std::uint8_t> bytes, DecodeTarget& target, Meeting& meeting,
                     std::vector<std::uint8_t>& cmykRows) {
    struct StopsUnlessDecoding {
        Meeting& meeting;
        ~StopsUnlessDecoding() { meeting.bottomStops(); }
    } stops{meeting};
    Session session{};
    SessionGuard guard{&session};
    if (open(&session, guard, bytes) != Refusal::None || startDecompress(&session) != Refusal::None)
        return Refusal::None;
    // A row of blocks at a time, the unit the library skips fastest.
    const JDIMENSION step = static_cast<JDIMENSION>(session.cinfo.max_v_samp_factor * DCTSIZE);
    const std::uint64_t height = target.height();
    for (std::uint64_t skipped = 0; skipped < height; skipped += step) {
        const Meeting::Next next = meeting.bottomAt(skipped);
        if (next == Meeting::Next::DecodeFromHere) {
            DecodeTarget::Batches batches = target.batches(kBatch);
            return decodeRows(&session, batches, skipped, height, cmykRows);
        }
        if (next == Meeting::Next::Stop ||
            skipScanlines(&session, std::min<std::uint64_t>(step, height - skipped)) != Refusal::None)
            break;
    }
    return Refusal::None;
}

}  // namespace

Refusal decodeJpeg(std::span<const std::uint8_t> bytes, DecodeTarget& target, Threads threads) {
    Session session{};
    SessionGuard guard{&session};
    if (const Refusal header = open(&session, guard, bytes); header != Refusal::None) return header;

    const jpeg_decompress_struct& info = session.cinfo;
    // Red-green-blue output has three components and CMYK four, whatever
    // the file holds; colour spaces the library cannot convert fail as it starts.
    const bool cmyk = info.out_color_space == JCS_CMYK;
    if (const Refusal size = checkPictureSize(info.output_width, info.output_height); size != Refusal::None)
        return size;
    const std::uint64_t codedBytes = info.src->bytes_in_buffer;  // all that follows the first scan's header
    if (frameBlocks(info) > kMaxBlocksPerByte * codedBytes) return Refusal::TooLittleData;
    if (const Refusal started = startDecompress(&session); started != Refusal::None) return started;

    // A file of one scan decodes as it is read, so a second decoder can
    // start part way down; a file of several scans is read whole before any
    // row comes out, which two decoders would each do.
    const Threads allowed = jpeg_has_multiple_scans(&session.cinfo) ? Threads::One : threads;
    if (const Refusal begun = target.begin(PictureKind::Jpeg, info.output_width, info.output_height, allowed);
        begun != Refusal::None)
        return begun;
    const std::uint64_t height = target.height();
    const std::size_t scratch = cmyk ? static_cast<std::size_t>(target.width() * 4 * kBatch) : 0;
    std::vector<std::uint8_t> topCmykRows(scratch);
    if (!target.split()) {
        DecodeTarget::Batches batches = target.batches(kBatch);
        return decodeRows(&session, batches, 0, height, topCmykRows);
    }

    std::vector<std::uint8_t> bottomCmykRows(scratch);
    Meeting meeting(height);
    Refusal top = Refusal::None;
    Refusal bottom = Refusal::None;
    runSideBySide([&] { top = decodeTop(&session, target, meeting, topCmykRows); },
                  [&] { bottom = decodeBottom(bytes, target, meeting, bottomCmykRows); });
    // Trailing data after the image is of no interest; the decoders are simply destroyed.
    return top != Refusal::None ? top : bottom;
}

}  // namespace qv::detail
