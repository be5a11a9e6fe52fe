#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "tools/picture/InputFile.h"

namespace qv::tool {
namespace {

class InputFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/qv-input-XXXXXX";
        const int fd = mkstemp(name);
        ASSERT_GE(fd, 0);
        path_ = name;
        content_.resize(3 * 4096 + 100);
        for (std::size_t i = 0; i < content_.size(); ++i) content_[i] = static_cast<std::uint8_t>(i * 7 + 1);
        ASSERT_EQ(write(fd, content_.data(), content_.size()), static_cast<ssize_t>(content_.size()));
        close(fd);
    }
    void TearDown() override { std::remove(path_.c_str()); }

    std::string path_;
    std::vector<std::uint8_t> content_;
};

TEST_F(InputFileTest, HoldsTheFilesBytes) {
    std::string error;
    const auto input = InputFile::open(path_, error);
    ASSERT_TRUE(input) << error;
    const auto bytes = input->bytes();
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), content_);
    EXPECT_FALSE(input->changedWhileRead());
}

TEST_F(InputFileTest, AFileThatShrinksReadsAsZerosAndIsReported) {
    std::string error;
    const auto input = InputFile::open(path_, error);
    ASSERT_TRUE(input) << error;
    ASSERT_EQ(truncate(path_.c_str(), 4096), 0);
    const auto bytes = input->bytes();
    // Reading past the new end would raise SIGBUS without the guard.
    const volatile std::uint8_t* data = bytes.data();
    EXPECT_EQ(data[10], content_[10]);
    EXPECT_EQ(data[2 * 4096 + 5], 0);
    EXPECT_EQ(data[bytes.size() - 1], 0);
    EXPECT_TRUE(input->changedWhileRead());
}

}  // namespace
}  // namespace qv::tool
