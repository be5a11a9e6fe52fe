// quorvane-picture: the picture layer from the command line.
// Exit codes: 0 done, 1 failed, 2 usage.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include <sys/uio.h>

#include "picture/PictureFiles.h"
#include "picture/RowSink.h"
#include "ppm/Ppm.h"
#include "tools/picture/InputFile.h"
#include "tools/picture/OutputFile.h"
#include "tools/picture/PpmRowWriter.h"
#include "tools/picture/SameFile.h"
#include "tools/picture/StreamBound.h"

namespace {

// These are the three exit statuses the usage text promises.
constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

constexpr const char* kUsageText =
    "usage: quorvane-picture kind FILE\n"
    "       quorvane-picture decode FILE OUT.ppm\n"
    "       quorvane-picture snapshot IN.ppm OUT.bmp\n"
    "       quorvane-picture --help | --version\n"
    "\n"
    "  kind      print the kind of picture FILE is (Bmp, Jpeg, Icon, Cursor, Gif,\n"
    "            Pcx8, Pcx1, Png, Webp or Unrecognised)\n"
    "  decode    write the picture in FILE as a binary PPM; when FILE gives no\n"
    "            picture, print \"none: REASON\" on standard error and exit 1\n"
    "  snapshot  write a PPM picture (P6 of 8 or 16 bits, or plain P3) as the\n"
    "            24-bit BMP file the editor saves\n"
    "\n"
    "FILE and IN may be - for standard input, OUT - for standard output.\n"
    "OUT is never FILE itself: that is refused before anything is written.\n"
    "Exit status: 0 done, 1 failed, 2 wrong arguments.\n";

const char* kindName(qv::PictureKind kind) {
    switch (kind) {
        case qv::PictureKind::Bmp: return "Bmp";
        case qv::PictureKind::Jpeg: return "Jpeg";
        case qv::PictureKind::Icon: return "Icon";
        case qv::PictureKind::Cursor: return "Cursor";
        case qv::PictureKind::Gif: return "Gif";
        case qv::PictureKind::Webp: return "Webp";
        case qv::PictureKind::Pcx8: return "Pcx8";
        case qv::PictureKind::Pcx1: return "Pcx1";
        case qv::PictureKind::Png: return "Png";
        case qv::PictureKind::Unrecognised: return "Unrecognised";
    }
    // This is reached only for a value outside the listed kinds.
    return "Unrecognised";
}

// The problem is printed on standard error, followed by the whole usage text, and the status is 2.
int usageError(const std::string& problem) {
    std::fprintf(stderr, "quorvane-picture: %s\n%s", problem.c_str(), kUsageText);
    return kUsage;
}

int fail(const std::string& path, const std::string& what) {
    std::fprintf(stderr, "quorvane-picture: %s: %s\n", path.c_str(), what.c_str());
    return kFailed;
}

// What was read from a file that shrank under the reader cannot be trusted:
// says so and tells the caller to give up.
bool changedUnderUs(const qv::tool::InputFile& input, const std::string& path) {
    if (!input.changedWhileRead()) return false;
    fail(path, "the file changed while it was being read");
    return true;
}

// The rows go to the output as they are decoded; the output is made only
// once the file's header has been accepted, and removed again (a regular
// file) when the decode fails after that.
int decode(const qv::tool::InputFile& input, const std::string& path, const std::string& output) {
    // The writer opens its output only when the decoder calls begin, so a refused header leaves
    // nothing behind.
    qv::tool::PpmRowWriter writer(output);
    const qv::Refusal why = qv::decodePictureRows(input.bytes(), writer);
    std::string error;
    // The output counts as decoded only if the decoder gave no refusal and the input did not
    // change. Otherwise finish removes a regular output file and leaves error empty.
    const bool written = writer.finish(why == qv::Refusal::None && !input.changedWhileRead(), error);
    // A changed input is reported before any refusal, because a refusal found on shifting bytes
    // means nothing.
    if (changedUnderUs(input, path)) return kFailed;
    if (why != qv::Refusal::None) {
        const std::string_view reason = qv::refusalName(why);
        // A refusal is printed as "none: REASON" without the program's name, as the usage text
        // describes.
        std::fprintf(stderr, "none: %.*s\n", static_cast<int>(reason.size()), reason.data());
        return kFailed;
    }
    if (!written) return fail(output, error);
    return kDone;
}

// The whole BMP is built in memory from the PPM and then written with one writeOutput, so a failed
// write removes a regular output again.
int snapshot(const qv::tool::InputFile& input, const std::string& path, const std::string& output) {
    std::string why;
    const auto surface = qv::readPpm(input.bytes(), why);
    if (changedUnderUs(input, path)) return kFailed;
    if (!surface) return fail(path, why);
    const qv::Bytes bmp = qv::encodeBmp24(*surface);
    // An empty result means the surface cannot be encoded as a BMP.
    if (bmp.empty()) return fail(path, "the picture cannot be written as a BMP file");
    const iovec parts[1] = {{const_cast<std::uint8_t*>(bmp.data()), bmp.size()}};
    std::string error;
    if (!qv::tool::writeOutput(output, parts, error)) return fail(output, error);
    return kDone;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usageError("no command");
    const std::string command = argv[1];
    if (command == "--help" || command == "-h") {
        std::fputs(kUsageText, stdout);
        // Flushing here catches a write error on standard output, such as a full device, and turns
        // it into status 1.
        return std::fflush(stdout) == 0 ? kDone : kFailed;
    }
    if (command == "--version") {
        std::printf("quorvane-picture %s\n", QV_VERSION);
        return std::fflush(stdout) == 0 ? kDone : kFailed;
    }
    // The command sets how many operands it needs; -1 marks an unknown command.
    const int operands = command == "kind" ? 1 : (command == "decode" || command == "snapshot") ? 2 : -1;
    if (operands < 0) return usageError("unknown command '" + command + "'");
    if (argc - 2 != operands)
        return usageError(command + " takes " + (operands == 1 ? "one file" : "an input and an output"));

    const std::string path = argv[2];
    // Writing the output would destroy the input before it is read whole.
    if (operands == 2 && qv::tool::outputIsInput(path, argv[3]))
        return fail(argv[3], "is the input file itself; not overwriting it");
    std::string error;
    // A stream is read only as far as the command can use: its first bytes
    // for kind, what its header allows for decode.
    qv::tool::InputFile::Enough enough;
    // For kind, a stream is read only up to the bytes that tell its kind.
    if (command == "kind") enough = [](std::span<const std::uint8_t>) { return qv::tool::kKindBytes; };
    // For decode, the header decides how far a stream is read. snapshot leaves enough empty.
    if (command == "decode") enough = qv::tool::usefulStreamBytes;
    const auto input = qv::tool::InputFile::open(path, error, enough);
    if (!input) return fail(path, error);

    if (command == "kind") {
        // Only the input's bytes are sniffed, so kind never checks whether the file changed while
        // it was read.
        const char* name = kindName(qv::sniffPictureKind(input->bytes()));
        std::printf("%s\n", name);
        return std::fflush(stdout) == 0 ? kDone : kFailed;
    }
    if (command == "decode") return decode(*input, path, argv[3]);
    // Any command left at this point is snapshot, since every other command has already returned.
    return snapshot(*input, path, argv[3]);
}
