#include "picture/DecodeTarget.h"

#include <cassert>

#include "picture/Decoders.h"

namespace qv::detail {

Refusal DecodeTarget::begin(PictureKind kind, std::int64_t width, std::int64_t height, Threads threads) {
    if (const Refusal size = checkPictureSize(width, height); size != Refusal::None) return size;
    width_ = static_cast<std::uint64_t>(width);
    height_ = static_cast<std::uint64_t>(height);
    split_ = threadsToUse(threads, width_ * height_) == 2;
    if (sink_ != nullptr) {
        anyOrder_ = sink_->begin(kind, static_cast<std::int32_t>(width), static_cast<std::int32_t>(height));
        split_ = split_ && anyOrder_;
        return Refusal::None;
    }
    // Two threads fault in the pages of their own rows, each as it writes them.
    return allocatePicture(*picture_, kind, width, height, split_ ? FaultIn::ByWriters : FaultIn::AtOnce);
}

DecodeTarget::Batches::Batches(DecodeTarget& target, std::uint64_t maxRows) : target_(target), maxRows_(maxRows) {
    if (target.sink_ != nullptr) buffer_.resize(static_cast<std::size_t>(target.width_ * 3 * maxRows_));
}

std::uint8_t* DecodeTarget::Batches::at(std::uint64_t first, std::uint64_t count) {
    // A batch fits the buffer and lies inside the picture: a sink is promised
    // nothing else.
    assert(count > 0 && count <= maxRows_);
    assert(first < target_.height_ && count <= target_.height_ - first);
    first_ = first;
    count_ = count;
    if (target_.sink_ != nullptr) return buffer_.data();
    Picture& picture = *target_.picture_;
    if (target_.split_) faultInRows(picture, first, first + count);
    return picture.rgb.data() + first * target_.width_ * 3;
}

void DecodeTarget::Batches::written() {
    assert(count_ > 0);  // after at()
    if (target_.sink_ == nullptr) return;
    target_.sink_->rows(static_cast<std::int32_t>(first_), static_cast<std::int32_t>(count_), buffer_.data());
}

}  // namespace qv::detail
