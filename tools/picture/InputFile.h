#pragma once
// The tool's input, read without copying it through a growing buffer.
//
// A regular file is mapped into memory and read ahead of its reader. Should
// the file shrink while it is mapped, the pages past its new end read as
// zeros instead of raising SIGBUS, and changedWhileRead() tells the caller to
// distrust what it decoded.
// Anything else (a pipe, a terminal) is read straight into one reserved
// range of address space that only gains pages as bytes arrive, and only
// as far as the reader says is enough.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace qv::tool {

class InputFile {
public:
    // For a stream: given the bytes read so far, how many are enough, or 0
    // while that cannot be told yet. Reading stops there, or at the end.
    using Enough = std::function<std::uint64_t(std::span<const std::uint8_t> soFar)>;

    // path "-" is standard input. On failure returns null with the system's
    // reason in `error` (e.g. "No such file or directory"). Without enough,
    // a stream is read to its end.
    static std::unique_ptr<InputFile> open(const std::string& path, std::string& error, const Enough& enough = {});
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    std::span<const std::uint8_t> bytes() const { return {data_, size_}; }
    // True once a read of the mapping went past the file's new end.
    bool changedWhileRead() const;

private:
    InputFile() = default;
    bool map(int fd, std::size_t size, std::string& error);
    bool readAll(int fd, std::string& error, const Enough& enough);

    std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    void* mapping_ = nullptr;
    std::size_t mappingSize_ = 0;
    bool guarded_ = false;
};

}  // namespace qv::tool
