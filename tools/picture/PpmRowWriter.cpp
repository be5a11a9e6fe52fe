/*
 * Writes a decoded picture as a binary PPM while the decode runs, with calls in the order begin,
 * rows, finish. begin opens the output or takes standard output and writes the header. rows writes
 * each batch either at its own offset, when the file could be positioned, or straight after the
 * previous bytes. error_ holds the first errno from any step, and once it is set every later batch
 * is dropped. finish closes the file, reports the outcome and removes a regular file that did not
 * get every row.
 */
#include "tools/picture/PpmRowWriter.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

#include "ppm/Ppm.h"
#include "tools/picture/OutputFile.h"

namespace qv::tool {

PpmRowWriter::~PpmRowWriter() {
    if (opened()) ::close(fd_);
}

// Only the first failure is kept, because the exchange succeeds only while error_ is still 0. A
// reason of 0 becomes EIO, so any failure leaves error_ non-zero.
void PpmRowWriter::failed(int reason) {
    int none = 0;
    error_.compare_exchange_strong(none, reason != 0 ? reason : EIO);
}

bool PpmRowWriter::begin(PictureKind, std::int32_t width, std::int32_t height) {
    // The stride is counted in 64 bits, so a width of 1000 gives 3000 bytes per row without
    // overflowing.
    stride_ = static_cast<std::uint64_t>(width) * 3;
    const std::string header = ppmHeader(width, height);
    headerSize_ = header.size();
    if (path_ == "-") {
        fd_ = STDOUT_FILENO;
    } else {
        fd_ = createOutput(path_, regular_);
        if (fd_ < 0) {
            failed(errno);
            return false;
        }
        // Only a file opened here from its start can be written by position;
        // pipes and terminals refuse the seek.
        anyOrder_ = ::lseek(fd_, 0, SEEK_CUR) == 0;
    }
    const iovec part{const_cast<char*>(header.data()), header.size()};
    // A failed header write only records errno. begin still returns anyOrder_, and rows then drops
    // every batch because error_ is set.
    if (!(anyOrder_ ? writeAllAt(fd_, header.data(), header.size(), 0) : writeAll(fd_, {&part, 1}))) failed(errno);
    return anyOrder_;
}

void PpmRowWriter::rows(std::int32_t first, std::int32_t count, const std::uint8_t* rgb) {
    if (error_ != 0) return;
    const std::uint64_t size = static_cast<std::uint64_t>(count) * stride_;
    bool ok = false;
    if (anyOrder_) {
        // A batch lands at the header's size plus first rows of stride, so with a 15-byte header,
        // first 2 and stride 3000 it is written at offset 6015.
        ok = writeAllAt(fd_, rgb, size, headerSize_ + static_cast<std::uint64_t>(first) * stride_);
    } else {
        const iovec part{const_cast<std::uint8_t*>(rgb), static_cast<std::size_t>(size)};
        ok = writeAll(fd_, {&part, 1});
    }
    if (!ok) failed(errno);
}

bool PpmRowWriter::finish(bool decoded, std::string& error) {
    if (opened()) {
        // An error from close counts only for a successful decode, since a failed decode discards
        // the output anyway.
        if (::close(fd_) != 0 && decoded) failed(errno);
        fd_ = -1;
    }
    const int reason = error_;
    if (decoded && reason == 0) return true;
    if (regular_) ::unlink(path_.c_str());
    // The reason is empty when the decode itself failed, because the caller reports that failure.
    error = decoded ? std::strerror(reason) : "";
    return false;
}

}  // namespace qv::tool
