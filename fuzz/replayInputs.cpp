// A plain main for a fuzz target: it replays inputs without libFuzzer, so any
// compiler (gcc under AddressSanitizer and UBSan included) runs a target's
// corpus and the inputs fuzzing found as ordinary tests.
//
//   replay [PATH | --optional DIR]...
//
// A file is replayed as it is; a directory gives every regular file in it, in
// sorted order. A directory must exist and hold at least one file, so a wrong
// path cannot pass for a replay; --optional DIR may be absent or empty (the
// found inputs of a target that has none yet). Each file's name is printed
// before it runs, so a crash or failed check names its input. Exit 0 when
// every input ran, 1 on an input that could not be read or a missing
// directory, 2 on wrong arguments.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// Only some targets set themselves up first.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

namespace fs = std::filesystem;

bool readFile(const fs::path& path, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Adds the regular files of dir to files, sorted; false when dir cannot be read.
bool listDirectory(const fs::path& dir, std::vector<fs::path>& files) {
    std::error_code error;
    std::vector<fs::path> found;
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error)) found.push_back(it->path());
    if (error) {
        std::fprintf(stderr, "replay: cannot read the directory %s: %s\n", dir.c_str(), error.message().c_str());
        return false;
    }
    std::sort(found.begin(), found.end());
    files.insert(files.end(), found.begin(), found.end());
    return true;
}

// Adds what path names to files; false (said on stderr) when it names nothing
// to replay and is not optional.
bool collect(const fs::path& path, bool optional, std::vector<fs::path>& files) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (fs::is_directory(status)) {
        const std::size_t before = files.size();
        if (!listDirectory(path, files)) return false;
        if (files.size() == before && !optional) {
            std::fprintf(stderr, "replay: %s holds no files\n", path.c_str());
            return false;
        }
        if (files.size() == before) std::printf("replay: %s holds no files (optional)\n", path.c_str());
        return true;
    }
    if (optional && !fs::exists(status)) {
        std::printf("replay: %s absent (optional)\n", path.c_str());
        return true;
    }
    if (optional || !fs::exists(status)) {
        std::fprintf(stderr, "replay: %s is not %s\n", path.c_str(), optional ? "a directory" : "there");
        return false;
    }
    files.push_back(path);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    std::vector<fs::path> files;
    bool named = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool optional = arg == "--optional";
        if (optional && ++i == argc) {
            std::fprintf(stderr, "replay: --optional needs a directory\n");
            return 2;
        }
        if (!optional && arg.starts_with("-")) {
            std::fprintf(stderr, "usage: %s [PATH | --optional DIR]...\n", argv[0]);
            return 2;
        }
        named = true;
        if (!collect(argv[i], optional, files)) return 1;
    }
    if (!named) {
        std::fprintf(stderr, "usage: %s [PATH | --optional DIR]...\n", argv[0]);
        return 2;
    }

    std::vector<std::uint8_t> bytes;
    for (const fs::path& file : files) {
        std::printf("replay: %s\n", file.c_str());
        std::fflush(stdout);
        if (!readFile(file, bytes)) {
            std::fprintf(stderr, "replay: cannot read %s\n", file.c_str());
            return 1;
        }
        // A copy of its own, as libFuzzer gives: reading past the end is caught.
        const std::vector<std::uint8_t> input(bytes);
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::printf("replay: %zu inputs ran\n", files.size());
    return 0;
}
