// The picture tool's PPM output, written a batch of rows at a time.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "PictureFixtures.h"
#include "tools/picture/PpmRowWriter.h"

namespace qv::tool {
namespace {

namespace fs = std::filesystem;

class PpmRowWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/qv-ppm-writer-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder_ = name;
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Rows of a 2 x 3 picture: row y is six bytes of 10 * y + 1 ... 10 * y + 6.
    static std::vector<std::uint8_t> row(int y) {
        std::vector<std::uint8_t> bytes;
        for (int i = 1; i <= 6; ++i) bytes.push_back(static_cast<std::uint8_t>(10 * y + i));
        return bytes;
    }
    static std::string wholeFile() {
        std::string file = "P6\n2 3\n255\n";
        for (int y = 0; y < 3; ++y)
            for (std::uint8_t b : row(y)) file.push_back(static_cast<char>(b));
        return file;
    }
    static std::string contents(const fs::path& path) {
        const auto bytes = test::readFile(path.string());
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("(missing)");
    }

    fs::path folder_;
};

TEST_F(PpmRowWriterTest, AFileTakesRowsInAnyOrderAtTheirPlace) {
    const fs::path out = folder_ / "out.ppm";
    PpmRowWriter writer(out.string());
    // begin answers true for a regular file, which tells the caller the writer can take rows by
    // position rather than only in order.
    ASSERT_TRUE(writer.begin(PictureKind::Bmp, 2, 3)) << "a regular file can be written anywhere";
    const std::vector<std::uint8_t> lastTwo = [] {
        auto bytes = row(1);
        const auto two = row(2);
        bytes.insert(bytes.end(), two.begin(), two.end());
        return bytes;
    }();
    // rows(first, count, data) gets rows 1 and 2 before row 0, yet the file must end up top row
    // first, so the writer has to place each batch at its own row index.
    writer.rows(1, 2, lastTwo.data());
    writer.rows(0, 1, row(0).data());
    std::string error;
    ASSERT_TRUE(writer.finish(true, error)) << error;
    EXPECT_EQ(contents(out), wholeFile());
}

TEST_F(PpmRowWriterTest, APipeTakesRowsInOrder) {
    const fs::path out = folder_ / "pipe";
    // fopen of a FIFO blocks until the other end is opened, so the reader runs on its own thread
    // before the writer touches the path.
    ASSERT_EQ(mkfifo(out.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] {
        if (FILE* f = std::fopen(out.c_str(), "rb")) {
            for (int c; (c = std::fgetc(f)) != EOF;) received.push_back(static_cast<char>(c));
            std::fclose(f);
        }
    });
    PpmRowWriter writer(out.string());
    // Because begin refuses positioned writing here, the loop sends rows 0, 1 and 2 strictly in
    // order.
    EXPECT_FALSE(writer.begin(PictureKind::Jpeg, 2, 3)) << "a pipe cannot be written by position";
    for (int y = 0; y < 3; ++y) writer.rows(y, 1, row(y).data());
    std::string error;
    EXPECT_TRUE(writer.finish(true, error)) << error;
    // The reader sees EOF only once finish has closed the write end, so join must come after
    // finish.
    reader.join();
    EXPECT_EQ(received, wholeFile());
    // finish leaves a pipe in place even though it removed nothing else here.
    EXPECT_TRUE(fs::exists(out)) << "only regular files are removed";
}

// A refusal before the header was accepted never opens the output; one
// after it removes the part written.
TEST_F(PpmRowWriterTest, AFailedDecodeLeavesAnOldFileOrNoFile) {
    const fs::path out = folder_ / "out.ppm";
    {
        std::FILE* f = std::fopen(out.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("an earlier picture", f);
        std::fclose(f);
    }
    std::string error;
    PpmRowWriter refusedAtTheHeader(out.string());
    // finish(false) with no begin has opened nothing: it reports failure but leaves the error
    // empty and the earlier file untouched.
    EXPECT_FALSE(refusedAtTheHeader.finish(false, error));
    EXPECT_EQ(error, "");
    EXPECT_EQ(contents(out), "an earlier picture");

    PpmRowWriter refusedPartWay(out.string());
    // After begin and one row, the refusal deletes the output, so the earlier picture is gone too
    // rather than left half overwritten.
    refusedPartWay.begin(PictureKind::Jpeg, 2, 3);
    refusedPartWay.rows(0, 1, row(0).data());
    EXPECT_FALSE(refusedPartWay.finish(false, error));
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(PpmRowWriterTest, AnOutputThatCannotBeMadeIsNamedWithItsReason) {
    // The parent folder "no" does not exist, so opening the output fails, and finish reports the
    // system's text for that reason.
    PpmRowWriter writer((folder_ / "no" / "out.ppm").string());
    writer.begin(PictureKind::Bmp, 2, 3);
    writer.rows(0, 1, row(0).data());
    std::string error;
    EXPECT_FALSE(writer.finish(true, error));
    EXPECT_EQ(error, "No such file or directory");
}

}  // namespace
}  // namespace qv::tool
