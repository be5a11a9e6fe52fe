/*
 * Tests writeFile and writeFileFrom, which replace a file's whole content. Afterwards the path
 * holds every new byte or, on failure, exactly the old bytes, and no temporary name is left in the
 * folder. The checks cover the umask for new files, kept mode and owner for replaced ones, and
 * writing through symbolic links. They also cover refusing folders, pipes, mount points and
 * unwritable files or folders, clearing a same-file temporary left behind, chunked writes from a
 * FileFiller that may fail, and a file size limit. Checks that change limits or drop privileges
 * run in a forked child through runInChild.
 */
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include <gtest/gtest.h>

#include "document/FileIo.h"
#include "tests/support/ForkedCheck.h"
#include "tests/support/TempFolder.h"

namespace qv {
namespace {

using test::fileBytes;
using test::putFile;

// Byte i is (i * 7 + seed) mod 256; for example, index 3 with seed 2 gives 23. Different seeds
// keep the old and new maps apart at every length.
Bytes patterned(std::size_t size, std::uint8_t seed) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + seed);
    return bytes;
}

// Keeps the permission bits together with the set-user-ID, set-group-ID and sticky bits, and drops
// the file-type bits. A failed stat leaves the zeroed info, which gives 0.
mode_t permissionsOf(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// The inode tells whether a path still names the same file or a new one renamed into its place.
ino_t inodeOf(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_ino;
}

class WriteFileTest : public ::testing::Test {
protected:
    test::TempFolder folder;
    // 5000 against 200000 bytes, so replacements are tested both growing and shrinking the file.
    const Bytes oldMap = patterned(5000, 1);
    const Bytes newMap = patterned(200000, 2);
};

TEST_F(WriteFileTest, CreatesTheFileWithTheBytesAndLeavesNothingElse) {
    const std::string path = folder.file("map.bmp");
    EXPECT_TRUE(writeFile(path, newMap));
    EXPECT_EQ(fileBytes(path), newMap);
    // Only the target remains: whatever was used while writing is gone.
    EXPECT_EQ(folder.names(), std::vector<std::string>{"map.bmp"});
}

TEST_F(WriteFileTest, ReplacesAnOldFileLongerOrShorter) {
    const std::string path = folder.file("map.bmp");
    putFile(path, newMap);
    EXPECT_TRUE(writeFile(path, oldMap));
    EXPECT_EQ(fileBytes(path), oldMap);
    EXPECT_TRUE(writeFile(path, newMap));
    EXPECT_EQ(fileBytes(path), newMap);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"map.bmp"});
}

TEST_F(WriteFileTest, RemovesWhatAKilledSaveOfTheSameFileLeft) {
    // Only this file's own temporary names go, whatever they hold.
    const std::string path = folder.file("map.bmp");
    putFile(path, oldMap);
    // Near misses of the temporary name: upper-case hex, too few digits, a non-hex suffix, another
    // file's prefix, and no leading dot. All of them must survive the save.
    const std::vector<std::string> others = {".map.bmp.tmp-0123456789ABCDEF", ".map.bmp.tmp-012345", ".map.bmp.tmp-x",
                                             ".other.bmp.tmp-0123456789abcdef", "map.bmp.tmp-0123456789abcdef"};
    for (const std::string& name : others) putFile(folder.file(name), newMap);
    // The one leftover that matches this file's pattern: a dot, the name, ".tmp-" and 16
    // lower-case hex digits. writeFile must delete it.
    putFile(folder.file(".map.bmp.tmp-0123456789abcdef"), newMap);
    ASSERT_EQ(::mkdir(folder.file(".map.bmp.tmp-fedcba9876543210").c_str(), 0755), 0);

    ASSERT_TRUE(writeFile(path, newMap));
    std::vector<std::string> expected = others;
    expected.push_back(".map.bmp.tmp-fedcba9876543210");  // a folder is never removed
    expected.push_back("map.bmp");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(folder.names(), expected);
}

TEST_F(WriteFileTest, EmptyDataMakesAnEmptyFile) {
    const std::string path = folder.file("map.bmp");
    putFile(path, oldMap);
    // Empty data still replaces the old 5000 bytes with a zero-length file, rather than leaving
    // the old file or removing it.
    EXPECT_TRUE(writeFile(path, {}));
    EXPECT_TRUE(fileBytes(path).empty());
    EXPECT_TRUE(test::fileExists(path));
}

TEST_F(WriteFileTest, EmptyPathWritesNothing) {
    // An empty path fails and creates nothing in the folder.
    EXPECT_FALSE(writeFile("", newMap));
    EXPECT_TRUE(folder.names().empty());
}

TEST_F(WriteFileTest, NewFileModeFollowsTheUmask) {
    // A new file gets 0666 with the umask's bits cleared: 022 gives 0644, 077 gives 0600 and 002
    // gives 0664.
    for (const auto& [mask, expected] : {std::pair<mode_t, mode_t>{022, 0644}, {077, 0600}, {002, 0664}}) {
        const mode_t previous = ::umask(mask);
        const std::string path = folder.file("map" + std::to_string(mask) + ".bmp");
        const bool written = writeFile(path, oldMap);
        ::umask(previous);
        // The previous umask is restored before this assertion, so a failed write can't leave the
        // changed mask in place for the rest of the run.
        ASSERT_TRUE(written);
        EXPECT_EQ(permissionsOf(path), expected) << std::oct << mask;
    }
}

TEST_F(WriteFileTest, ReplacementKeepsThePermissionBits) {
    const std::string path = folder.file("map.bmp");
    // Each mode is set on the existing file before it is replaced. The replacement must carry that
    // mode over rather than take the umask's default.
    for (const mode_t mode : {0600, 0640, 0664, 0755}) {
        putFile(path, oldMap);
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        ASSERT_TRUE(writeFile(path, newMap));
        EXPECT_EQ(permissionsOf(path), mode) << std::oct << mode;
        EXPECT_EQ(fileBytes(path), newMap);
    }
}

TEST_F(WriteFileTest, ReplacementKeepsTheOwner) {
    if (!test::runningAsRoot()) GTEST_SKIP() << "only root can create a file owned by someone else";
    const std::string path = folder.file("map.bmp");
    putFile(path, oldMap);
    ASSERT_TRUE(test::giveToChildUser(path));
    ASSERT_TRUE(writeFile(path, newMap));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The replacement must belong to the unprivileged user and group that owned the old file, not
    // to root, which ran writeFile.
    EXPECT_EQ(info.st_uid, test::kUnprivilegedId);
    EXPECT_EQ(info.st_gid, test::kUnprivilegedId);
}

TEST_F(WriteFileTest, ASymlinkedMapIsWrittenThroughItsLink) {
    ASSERT_EQ(::mkdir(folder.file("real").c_str(), 0755), 0);
    const std::string target = folder.file("real/map.bmp");
    putFile(target, oldMap);
    // A relative link, resolved against the folder that holds the link.
    ASSERT_EQ(::symlink("real/map.bmp", folder.file("link.bmp").c_str()), 0);

    ASSERT_TRUE(writeFile(folder.file("link.bmp"), newMap));
    struct stat link {};
    ASSERT_EQ(::lstat(folder.file("link.bmp").c_str(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode)) << "the link was replaced by a file";
    EXPECT_EQ(fileBytes(target), newMap);
    // Nothing new appears beside the link.
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"link.bmp", "real"}));
}

TEST_F(WriteFileTest, ADanglingSymlinkCreatesTheFileItNames) {
    ASSERT_EQ(::symlink("made.bmp", folder.file("link.bmp").c_str()), 0);
    ASSERT_TRUE(writeFile(folder.file("link.bmp"), newMap));
    // The link's target, made.bmp, did not exist; writeFile creates it and leaves the link in
    // place.
    EXPECT_EQ(fileBytes(folder.file("made.bmp")), newMap);
    struct stat link {};
    ASSERT_EQ(::lstat(folder.file("link.bmp").c_str(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode));
}

TEST_F(WriteFileTest, LinksAreFollowedToTheFileTheyName) {
    // A chain of links, one of them relative to a folder of its own, ending
    // in a name not yet made; and a loop, which names no file at all.
    ASSERT_EQ(::mkdir(folder.file("real").c_str(), 0755), 0);
    // inner.bmp names made.bmp, which resolves inside real rather than the top folder.
    ASSERT_EQ(::symlink("made.bmp", folder.file("real/inner.bmp").c_str()), 0);
    ASSERT_EQ(::symlink("real/inner.bmp", folder.file("outer.bmp").c_str()), 0);
    ASSERT_TRUE(writeFile(folder.file("outer.bmp"), newMap));
    EXPECT_EQ(fileBytes(folder.file("real/made.bmp")), newMap);
    EXPECT_EQ(test::namesIn(folder.file("real")), (std::vector<std::string>{"inner.bmp", "made.bmp"}));

    ASSERT_EQ(::symlink("loop-b", folder.file("loop-a").c_str()), 0);
    ASSERT_EQ(::symlink("loop-a", folder.file("loop-b").c_str()), 0);
    // Two links that name each other resolve to no file, so the write fails and nothing is added.
    EXPECT_FALSE(writeFile(folder.file("loop-a"), newMap));
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"loop-a", "loop-b", "outer.bmp", "real"}));
}

TEST_F(WriteFileTest, NeverReplacesAFolderOrAPipe) {
    ASSERT_EQ(::mkdir(folder.file("maps").c_str(), 0755), 0);
    ASSERT_EQ(::mkfifo(folder.file("pipe.bmp").c_str(), 0644), 0);
    // A folder and a FIFO are refused rather than replaced by a regular file.
    EXPECT_FALSE(writeFile(folder.file("maps"), newMap));
    EXPECT_FALSE(writeFile(folder.file("pipe.bmp"), newMap));
    struct stat info {};
    ASSERT_EQ(::lstat(folder.file("pipe.bmp").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"maps", "pipe.bmp"}));
}

TEST_F(WriteFileTest, AFolderRemovedMeanwhileGetsNothingAndNothingAppears) {
    const std::string maps = folder.file("maps");
    ASSERT_EQ(::mkdir(maps.c_str(), 0755), 0);
    ASSERT_EQ(::rmdir(maps.c_str()), 0);
    // The parent folder no longer exists, so the write fails without making the folder again.
    EXPECT_FALSE(writeFile(maps + "/map.bmp", newMap));
    EXPECT_FALSE(test::fileExists(maps));
    EXPECT_TRUE(folder.names().empty());
}

// A file of several chunks, the last one short, handed out by a producer
// that can be told to fail at the chunk holding a given byte.
class WriteFileFromTest : public WriteFileTest {
protected:
    const Bytes bigMap = patterned((std::size_t{10} << 20) + 12345, 4);

    // Returns a filler that copies bigMap's bytes from offset to offset + length into the chunk.
    // It refuses any chunk that runs past the end of bigMap or reaches byte failAt; with the
    // default UINT64_MAX, only the first of those checks can fail.
    FileFiller producer(std::uint64_t failAt = UINT64_MAX) {
        return [this, failAt](std::uint8_t* chunk, std::uint64_t offset, std::uint64_t length) {
            if (offset + length > bigMap.size()) return false;
            if (offset + length > failAt) return false;  // the chunk holding byte failAt
            std::copy_n(bigMap.begin() + static_cast<std::ptrdiff_t>(offset), length, chunk);
            return true;
        };
    }
};

TEST_F(WriteFileFromTest, AFileOfSeveralChunksArrivesWhole) {
    const std::string path = folder.file("map.bmp");
    putFile(path, oldMap);
    // The old 5000-byte file is replaced by the whole of bigMap, and no temporary is left.
    EXPECT_TRUE(writeFileFrom(path, bigMap.size(), producer()));
    EXPECT_EQ(fileBytes(path), bigMap);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"map.bmp"});
}

TEST_F(WriteFileFromTest, AFileOfManyWritebackWindowsArrivesWhole) {
    // Large files leave the page cache window by window as they are written;
    // what is read back must still be every byte.
    const std::uint64_t size = (std::uint64_t{100} << 20) + 7;
    // Adding i >> 20 shifts the pattern every MiB, so a block written at the wrong whole-MiB
    // offset within these 100 MiB no longer matches.
    const auto byteAt = [](std::uint64_t i) { return static_cast<std::uint8_t>(i * 31 + (i >> 20)); };
    const std::string path = folder.file("map.bmp");
    putFile(path, oldMap);
    ASSERT_TRUE(writeFileFrom(path, size, [&](std::uint8_t* chunk, std::uint64_t offset, std::uint64_t length) {
        for (std::uint64_t i = 0; i < length; ++i) chunk[i] = byteAt(offset + i);
        return true;
    }));
    const Bytes file = fileBytes(path);
    ASSERT_EQ(file.size(), size);
    std::uint64_t firstWrong = 0;
    while (firstWrong < size && file[firstWrong] == byteAt(firstWrong)) ++firstWrong;
    EXPECT_EQ(firstWrong, size) << "the first wrong byte";
    EXPECT_EQ(folder.names(), std::vector<std::string>{"map.bmp"});
}

TEST_F(WriteFileFromTest, AProducerFailingMidwayLeavesTheOldFileAndNoTemporary) {
    const std::string path = folder.file("map.bmp");
    // Failures in the first chunk, in the middle at 5 MiB, and in the last chunk at its final
    // byte.
    for (const std::uint64_t failAt : {std::uint64_t{0}, std::uint64_t{5} << 20, bigMap.size() - 1}) {
        putFile(path, oldMap);
        EXPECT_FALSE(writeFileFrom(path, bigMap.size(), producer(failAt))) << failAt;
        EXPECT_EQ(fileBytes(path), oldMap) << failAt;
        EXPECT_EQ(folder.names(), std::vector<std::string>{"map.bmp"}) << failAt;
    }
    // Nothing old: nothing appears either.
    EXPECT_FALSE(writeFileFrom(folder.file("new.bmp"), bigMap.size(), producer(std::uint64_t{5} << 20)));
    // new.bmp never appears, and only the untouched map.bmp stays.
    EXPECT_EQ(folder.names(), std::vector<std::string>{"map.bmp"});
}

// The checks below run in a child: a file size limit or dropped privileges
// must not touch the test process. Each return code names the failed check.

TEST_F(WriteFileTest, BeyondTheFileSizeLimitTheOldFileStaysAndTheProcessLives) {
    const std::string path = folder.file("map.bmp");
    putFile(path, oldMap);
    EXPECT_TRUE(test::runInChild([&] {
        const rlimit limit{65536, 65536};  // newMap is larger, oldMap smaller
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 1;
        // Writing past RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process. A child
        // killed that way can't return 0, so writeFile must report failure and the child must live
        // on to return.
        if (writeFile(path, newMap)) return 2;
        if (fileBytes(path) != oldMap) return 3;
        if (folder.names() != std::vector<std::string>{"map.bmp"}) return 4;
        if (!writeFile(path, patterned(60000, 3))) return 5;  // below the limit the write still works
        return 0;
    }));
    // The child wrote to the same file the parent reads, so its 60000-byte write is visible here.
    EXPECT_EQ(fileBytes(path), patterned(60000, 3));
}

TEST_F(WriteFileTest, AReadOnlyFileInAWritableFolderStaysAsItIs) {
    const std::string path = folder.file("map.bmp");
    putFile(path, oldMap);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    // The folder is the child user's and writable by it, so a rename over the file would succeed;
    // writeFile must still refuse, because the file itself is read-only.
    ASSERT_TRUE(test::giveToChildUser(folder.path()));
    ASSERT_TRUE(test::giveToChildUser(path));
    EXPECT_TRUE(test::runInChild(
        [&] {
            if (writeFile(path, newMap)) return 1;
            if (fileBytes(path) != oldMap) return 2;
            if (folder.names() != std::vector<std::string>{"map.bmp"}) return 3;
            return 0;
        },
        /*dropPrivileges=*/true));
}

class ReadOnlyFolderTest : public WriteFileTest {
protected:
    void SetUp() override {
        ASSERT_EQ(::mkdir(maps.c_str(), 0755), 0);
        putFile(path, oldMap);
        ASSERT_EQ(::chmod(maps.c_str(), 0555), 0);  // no new entries, for root's children too
    }
    const std::string maps = folder.file("maps");
    const std::string path = maps + "/map.bmp";
};

TEST_F(ReadOnlyFolderTest, TheTargetStaysAsItIsWritableOrNot) {
    // Overwriting the file in place could tear it if the process died
    // meanwhile: where nothing can be made beside it, it is left alone.
    for (const mode_t mode : {0644, 0444}) {
        // At 0644 the unprivileged child could write the file in place, and at 0444 it could not;
        // the save must fail in both cases.
        ASSERT_TRUE(test::giveToChildUser(path));
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        const ino_t before = inodeOf(path);
        EXPECT_TRUE(test::runInChild(
            [&] {
                if (writeFile(path, newMap)) return 1;
                if (fileBytes(path) != oldMap) return 2;
                return 0;
            },
            /*dropPrivileges=*/true))
            << std::oct << mode;
        EXPECT_EQ(fileBytes(path), oldMap);
        // An unchanged inode shows the file was neither renamed over nor removed and made again.
        EXPECT_EQ(inodeOf(path), before);
        EXPECT_EQ(test::namesIn(maps), std::vector<std::string>{"map.bmp"});
    }
}

TEST_F(ReadOnlyFolderTest, ANewFileCannotBeMade) {
    EXPECT_TRUE(test::runInChild(
        [&] {
            // Making a new name in the read-only folder fails, and the parent confirms afterwards
            // that nothing appeared.
            if (writeFile(maps + "/other.bmp", newMap)) return 1;
            return 0;
        },
        /*dropPrivileges=*/true));
    EXPECT_EQ(test::namesIn(maps), std::vector<std::string>{"map.bmp"});
}

TEST_F(WriteFileTest, AMapThatIsAMountPointOfItsOwnStaysAsItIs) {
    // A file bind-mounted over the map cannot be renamed over: the save fails
    // and leaves both files whole rather than writing the map in place.
    if (!test::runningAsRoot()) GTEST_SKIP() << "bind mounts take root";
    const std::string path = folder.file("map.bmp");
    const std::string source = folder.file("mounted.bmp");
    putFile(path, newMap);
    putFile(source, oldMap);
    // Skipped where the bind mount itself can't be made.
    if (::mount(source.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) != 0) GTEST_SKIP() << "no bind mount here";
    const bool written = writeFile(path, newMap);
    // Read while the mount is still active, so seen is the mounted file's content.
    const Bytes seen = fileBytes(path);
    ::umount2(path.c_str(), MNT_DETACH);
    EXPECT_FALSE(written);
    EXPECT_EQ(seen, oldMap);
    // The mount's source, mounted.bmp, still holds oldMap, so nothing was written through the
    // mount.
    EXPECT_EQ(fileBytes(source), oldMap);
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"map.bmp", "mounted.bmp"}));
}

}  // namespace
}  // namespace qv
