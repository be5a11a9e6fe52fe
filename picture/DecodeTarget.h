#pragma once
// Where a decoder that can work a batch of rows at a time puts its rows:
// straight into a picture, or through a small buffer to a RowSink.
#include <cstdint>
#include <vector>

#include "picture/Picture.h"
#include "picture/PictureFiles.h"
#include "picture/RowSink.h"
#include "picture/SideBySide.h"

namespace qv::detail {

class DecodeTarget {
public:
    explicit DecodeTarget(Picture& picture) : picture_(&picture) {}
    explicit DecodeTarget(RowSink& sink) : sink_(&sink) {}

    // Once the size is checked: allocates the picture, or tells the sink.
    // Whether two threads write rows follows from threads, the size and a
    // sink's wish for rows in order (split() tells). Refuses, with nothing
    // allocated, as allocatePicture does.
    Refusal begin(PictureKind kind, std::int64_t width, std::int64_t height, Threads threads);
    bool split() const { return split_; }
    // Whether batches may be written in any order (a picture, or a sink that
    // takes them so); else from the top down.
    bool anyOrder() const { return anyOrder_; }
    std::uint64_t width() const { return width_; }
    std::uint64_t height() const { return height_; }

    // The rows one thread writes, a batch at a time: ask for a batch, write
    // it, say it is written.
    class Batches {
    public:
        // Where rows [first, first + count) go, count at most maxRows; each
        // row width * 3 bytes, the next row right after it.
        std::uint8_t* at(std::uint64_t first, std::uint64_t count);
        // The batch asked for last is written.
        void written();

    private:
        friend class DecodeTarget;
        Batches(DecodeTarget& target, std::uint64_t maxRows);
        DecodeTarget& target_;
        std::uint64_t maxRows_;
        std::vector<std::uint8_t> buffer_;  // a sink's batch
        std::uint64_t first_ = 0;
        std::uint64_t count_ = 0;
    };
    // For one thread, batches of at most maxRows rows.
    Batches batches(std::uint64_t maxRows) { return Batches(*this, maxRows); }

private:
    Picture* picture_ = nullptr;
    RowSink* sink_ = nullptr;
    bool split_ = false;
    bool anyOrder_ = true;
    std::uint64_t width_ = 0;
    std::uint64_t height_ = 0;
};

}  // namespace qv::detail
