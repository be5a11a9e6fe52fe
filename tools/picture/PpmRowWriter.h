#pragma once
// The tool's decode output: a binary PPM written a batch of rows at a time
// as the picture is decoded, so no copy of the whole picture is ever held.
#include <atomic>
#include <cstdint>
#include <string>

#include "picture/RowSink.h"

namespace qv::tool {

class PpmRowWriter : public RowSink {
public:
    // path "-" is standard output.
    explicit PpmRowWriter(std::string path) : path_(std::move(path)) {}
    ~PpmRowWriter() override;
    PpmRowWriter(const PpmRowWriter&) = delete;
    PpmRowWriter& operator=(const PpmRowWriter&) = delete;

    // Creates or truncates the file and writes the header. A file that can
    // be written anywhere (a regular file, /dev/null) takes each batch at its
    // own place, in any order; standard output, a pipe or a terminal takes
    // rows in order.
    bool begin(PictureKind kind, std::int32_t width, std::int32_t height) override;
    void rows(std::int32_t first, std::int32_t count, const std::uint8_t* rgb) override;

    // After the decode, whether it gave the picture or not. True when every
    // row reached the file and it closed cleanly. Otherwise a regular file
    // that was begun is removed again, and error tells the system's reason
    // (empty when the decode failed).
    bool finish(bool decoded, std::string& error);

private:
    void failed(int reason);
    // A file this writer made (never standard output), still open.
    bool opened() const { return path_ != "-" && fd_ >= 0; }

    const std::string path_;
    int fd_ = -1;
    bool regular_ = false;
    bool anyOrder_ = false;
    std::uint64_t headerSize_ = 0;
    std::uint64_t stride_ = 0;
    std::atomic<int> error_ = 0;  // the first write's errno; rows after it are dropped
};

}  // namespace qv::tool
