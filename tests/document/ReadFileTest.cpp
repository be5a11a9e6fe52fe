#include <sys/stat.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "document/FileIo.h"
#include "picture/PictureFiles.h"
#include "tests/support/ForkedCheck.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestPictures.h"

namespace qv {
namespace {

using test::putFile;

class ReadFileTest : public ::testing::Test {
protected:
    test::TempFolder folder;
};

TEST_F(ReadFileTest, GivesTheWholeFileByteForByte) {
    Bytes contents(3 * 1024 * 1024 + 17);
    for (std::size_t i = 0; i < contents.size(); ++i) contents[i] = static_cast<std::uint8_t>(i * 131 + (i >> 11));
    contents[0] = 0;  // zero bytes are data like any other
    putFile(folder.file("data.bin"), contents);
    const LargeArray<std::uint8_t> read = readFile(folder.file("data.bin"));
    EXPECT_TRUE(std::equal(read.begin(), read.end(), contents.begin(), contents.end()));
}

TEST_F(ReadFileTest, GivesEmptyBytesForWhatIsNoReadableFile) {
    putFile(folder.file("empty.bmp"), Bytes{});
    ASSERT_EQ(::mkdir(folder.file("folder.bmp").c_str(), 0755), 0);
    ASSERT_EQ(::mkfifo(folder.file("pipe.bmp").c_str(), 0644), 0);  // opening it must not wait for a writer

    for (const std::string& path :
         {std::string(), folder.file("missing.bmp"), folder.file("empty.bmp"), folder.file("folder.bmp"),
          folder.file("pipe.bmp"), folder.file("missing/inside.bmp")}) {
        EXPECT_TRUE(readFile(path).empty()) << path;
    }
}

TEST_F(ReadFileTest, GivesEmptyBytesForAFileWithoutReadPermission) {
    const std::string path = folder.file("secret.bmp");
    putFile(path, std::string("not for everyone"));
    ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
    // Root reads anything, so the check runs as an unprivileged user.
    EXPECT_TRUE(test::runInChild(
        [&] {
            if (!readFile(path).empty()) return 1;
            return 0;
        },
        /*dropPrivileges=*/true));
}

TEST_F(ReadFileTest, ReadPictureDecodesTheFileWhereverItIsRead) {
    // Read into the scratch bytes it is lent when the file fits there, into
    // memory of its own otherwise: the picture is the same.
    const Bytes file = test::makeBmp(37, 23);
    const std::string path = folder.file("picture.bmp");
    putFile(path, file);
    const std::optional<Picture> expected = decodePicture(file);
    ASSERT_TRUE(expected.has_value());
    for (const std::size_t room : {std::size_t{0}, file.size() - 1, file.size(), file.size() + 100}) {
        std::vector<std::uint8_t> scratch(room, 0xAB);
        const std::optional<Picture> picture = readPicture(path, scratch);
        ASSERT_TRUE(picture.has_value()) << room;
        EXPECT_EQ(picture->width, 37) << room;
        EXPECT_EQ(picture->rgb, expected->rgb) << room;
    }
    putFile(path, std::string("no picture"));
    std::vector<std::uint8_t> scratch(4096);
    EXPECT_FALSE(readPicture(path, scratch).has_value());
    EXPECT_FALSE(readPicture(folder.file("missing.bmp"), scratch).has_value());
}

}  // namespace
}  // namespace qv
