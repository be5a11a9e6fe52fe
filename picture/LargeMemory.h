#pragma once
// Memory for arrays that may run to gigabytes: a map of 32627 x 32627 is a
// 4 GiB surface and a 3 GiB file.
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

#include "picture/Picture.h"

namespace qv {

// v becomes count bytes, unwritten (its first writer writes each byte once),
// the old buffer freed first so the two never need to fit together. A large
// buffer's pages are faulted in by one call rather than one trap per page as
// the writer first touches them: the same zeroed pages, a fraction of the
// time. 4 KiB pages, as huge pages cost more to get on this kind of machine
// than they save.
void assignFresh(PixelBytes& v, std::size_t count);
// v becomes count bytes, unwritten and not yet faulted in: for buffers whose
// parts are written by different threads, each faulting in its own part.
void assignUnfaulted(PixelBytes& v, std::size_t count);
// Faults in the whole pages of [data, data + size) with one call, ahead of
// their first writer.
void faultIn(std::uint8_t* data, std::size_t size);

namespace detail {

// Pages straight from the kernel. Failures give false or null, never throw.
void* mapPages(std::size_t bytes);
void unmapPages(void* data, std::size_t bytes);
// Moves or grows the pages in place where it can; null, with the old pages
// untouched, when the new size cannot be had.
void* remapPages(void* data, std::size_t oldBytes, std::size_t newBytes);

}  // namespace detail

// An array of trivially copyable T whose memory comes straight from the
// kernel: nothing is written when it is made (new elements are whatever
// the caller writes, zeros until then), it goes back the moment it is freed,
// and it grows and shrinks in place, so a resize never holds the old and the
// new array at once.
template <class T>
class LargeArray {
public:
    LargeArray() = default;
    // count elements, unwritten. Throws std::bad_alloc when memory runs out.
    explicit LargeArray(std::size_t count) {
        if (!resize(count)) throw std::bad_alloc();
    }
    LargeArray(std::size_t count, T fill) : LargeArray(count) { std::fill_n(data_, count, fill); }
    LargeArray(const LargeArray& other) : LargeArray(other.size_) {
        if (size_ != 0) std::memcpy(data_, other.data_, size_ * sizeof(T));
    }
    LargeArray(LargeArray&& other) noexcept { swap(other); }
    LargeArray& operator=(const LargeArray& other) {
        if (this != &other) {
            LargeArray copy(other);
            swap(copy);
        }
        return *this;
    }
    LargeArray& operator=(LargeArray&& other) noexcept {
        LargeArray gone(std::move(other));
        swap(gone);
        return *this;
    }
    ~LargeArray() {
        if (data_ != nullptr) detail::unmapPages(data_, size_ * sizeof(T));
    }

    // count elements: the first ones kept, new ones unwritten. False, with
    // the array as it was, when the memory cannot be had; shrinking never fails.
    bool resize(std::size_t count) {
        if (count == size_) return true;
        if (count > static_cast<std::size_t>(-1) / sizeof(T)) return false;
        void* moved = nullptr;
        if (count == 0) {
            detail::unmapPages(data_, size_ * sizeof(T));
        } else if (data_ == nullptr) {
            moved = detail::mapPages(count * sizeof(T));
            if (moved == nullptr) return false;
        } else {
            moved = detail::remapPages(data_, size_ * sizeof(T), count * sizeof(T));
            if (moved == nullptr) return false;
        }
        data_ = static_cast<T*>(moved);
        size_ = count;
        return true;
    }

    void swap(LargeArray& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
    }

    T* data() { return data_; }
    const T* data() const { return data_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }
    T& operator[](std::size_t i) {
        assert(i < size_);
        return data_[i];
    }
    const T& operator[](std::size_t i) const {
        assert(i < size_);
        return data_[i];
    }

    friend bool operator==(const LargeArray& a, const LargeArray& b) {
        return a.size_ == b.size_ && (a.size_ == 0 || std::memcmp(a.data_, b.data_, a.size_ * sizeof(T)) == 0);
    }

private:
    T* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace qv
