// Saving under attack: the save driver killed at random moments, its file
// operations failed one at a time, and a real full disk. After each, the map
// file is the old one or the whole new one, and nothing else is left (but for
// a kill between the two calls that name the new file and rename it over the
// map, whose leftover the next save removes).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "document/FileIo.h"
#include "picture/PictureFiles.h"
#include "tests/document/SaveDriverMap.h"
#include "tests/support/ForkedCheck.h"
#include "tests/support/TempFolder.h"

namespace qv {
namespace {

using test::fileBytes;
using test::putFile;

Bytes driverMapFile(std::int32_t size, std::uint32_t seed) {
    Surface surface(size, size, kOpaque);
    test::paintDriverMap(surface, seed);
    return encodeBmp24(surface);
}

// One run of the save driver, its standard output read line by line.
class DriverProcess {
public:
    DriverProcess(const std::string& map, std::int32_t size, std::uint32_t seed,
                  const std::vector<std::string>& environment, bool withShim) {
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            for (const std::string& setting : environment) ::putenv(::strdup(setting.c_str()));
            if (withShim) {
                ::setenv("LD_PRELOAD", QV_FAIL_SHIM, 1);
                // Under the sanitizers their runtime need not come first.
                ::setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 1);
            }
            const std::string sizeText = std::to_string(size);
            const std::string seedText = std::to_string(seed);
            ::execl(QV_SAVE_DRIVER, QV_SAVE_DRIVER, map.c_str(), sizeText.c_str(), seedText.c_str(), nullptr);
            ::_exit(127);
        }
        ::close(out[1]);
        out_ = out[0];
    }
    ~DriverProcess() {
        if (pid_ > 0 && !waited_) {
            ::kill(pid_, SIGKILL);
            finish();
        }
        if (out_ >= 0) ::close(out_);
    }
    DriverProcess(const DriverProcess&) = delete;
    DriverProcess& operator=(const DriverProcess&) = delete;

    // The next line it writes; empty once it wrote nothing more.
    std::string line() {
        std::string text;
        char c;
        while (out_ >= 0 && ::read(out_, &c, 1) == 1) {
            if (c == '\n') return text;
            text += c;
        }
        return text;
    }

    void kill() { ::kill(pid_, SIGKILL); }

    // The wait status once it has ended.
    int finish() {
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        waited_ = true;
        return status;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    bool waited_ = false;
};

class SaveProofTest : public ::testing::Test {
protected:
    test::TempFolder folder;
    const std::string map = folder.file("map.bmp");

    // What the map file holds, named for a failure message.
    std::string stateOfMap(const Bytes& oldFile, const Bytes& newFile) const {
        const Bytes now = fileBytes(map);
        if (now == oldFile) return "old";
        if (now == newFile) return "new";
        return "torn (" + std::to_string(now.size()) + " bytes)";
    }
};

// How many kills one run of the crash test makes: QV_CRASH_TRIALS, 50 unless set.
int crashTrials() {
    const char* text = std::getenv("QV_CRASH_TRIALS");
    const int trials = text ? std::atoi(text) : 0;
    return trials > 0 ? trials : 50;
}

TEST_F(SaveProofTest, AKilledSaveLeavesTheOldOrTheNewFileAndNothingElse) {
    constexpr std::int32_t kNewSize = 2048;  // a 12 MiB map file
    const Bytes oldFile = driverMapFile(1536, 1);
    const Bytes newFile = driverMapFile(kNewSize, 2);

    // One save left alone tells how long a save takes.
    putFile(map, oldFile);
    using Clock = std::chrono::steady_clock;
    Clock::duration saveTime{};
    {
        DriverProcess driver(map, kNewSize, 2, {}, false);
        ASSERT_EQ(driver.line(), "ready");
        const auto start = Clock::now();
        ASSERT_EQ(driver.line(), "calls 0");
        saveTime = Clock::now() - start;
        ASSERT_EQ(driver.finish(), 0);
        ASSERT_EQ(stateOfMap(oldFile, newFile), "new");
    }

    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    // Kills fall anywhere in the save and a little after it.
    std::uniform_int_distribution<long long> delayNs(0, std::chrono::nanoseconds(saveTime).count() * 6 / 5);
    int olds = 0;
    int news = 0;
    int named = 0;
    const std::string stem = ".map.bmp.tmp-";
    for (int trial = 0; trial < crashTrials(); ++trial) {
        if (fileBytes(map) != oldFile) putFile(map, oldFile);
        const auto delay = std::chrono::nanoseconds(delayNs(random));
        {
            DriverProcess driver(map, kNewSize, 2, {}, false);
            ASSERT_EQ(driver.line(), "ready");
            std::this_thread::sleep_for(delay);
            driver.kill();
            driver.finish();
        }
        const std::string trialName = "trial " + std::to_string(trial) + " (seed " + std::to_string(seed) +
                                      "), killed after " + std::to_string(delay.count()) + " ns";
        const std::string state = stateOfMap(oldFile, newFile);
        ASSERT_TRUE(state == "old" || state == "new") << trialName << ": " << state;
        (state == "old" ? olds : news) += 1;
        std::vector<std::string> names = folder.names();
        if (names.size() == 2 && names[0].rfind(stem, 0) == 0 && names[1] == "map.bmp") {
            // Killed between naming the whole new file and renaming it over
            // the map: the old map stays, the new one lies whole under its
            // temporary name, and the next save removes it.
            ++named;
            ASSERT_EQ(state, "old") << trialName;
            ASSERT_EQ(fileBytes(folder.file(names[0])), newFile) << trialName;
            DriverProcess next(map, kNewSize, 2, {}, false);
            ASSERT_EQ(next.line(), "ready") << trialName;
            ASSERT_EQ(next.line(), "calls 0") << trialName;
            ASSERT_EQ(next.finish(), 0) << trialName;
            ASSERT_EQ(stateOfMap(oldFile, newFile), "new") << trialName;
            names = folder.names();
        }
        ASSERT_EQ(names, std::vector<std::string>{"map.bmp"}) << trialName;
    }
    // Not a check: which way the kills fell.
    std::printf(
        "%d kills over a %.3f s save: %d left the old file, %d the new one; %d fell between naming and "
        "renaming\n",
        crashTrials(), std::chrono::duration<double>(saveTime).count(), olds, news, named);
}

struct Fault {
    const char* call;
    int error;
};

// Each kind of call a save makes, failed with the errors a disk, a mount or a
// signal gives it.
constexpr Fault kFaults[] = {
    {"open", EACCES},  {"open", ENOSPC}, {"open", EMFILE},   {"write", ENOSPC},  {"write", EIO},
    {"write", EINTR},  {"write", EFBIG}, {"fsync", EIO},     {"fsync", EINTR},   {"rename", EBUSY},
    {"rename", EXDEV}, {"rename", EIO},  {"linkat", ENOSPC}, {"linkat", EEXIST}, {"linkat", EMLINK},
};

// The two ways a save writes: through an unnamed file, and through a named
// temporary file where the file system has no unnamed ones.
struct WriteWay {
    const char* name;
    std::vector<std::string> environment;
};

TEST_F(SaveProofTest, AFailedCallAnywhereInASaveLeavesTheOldOrTheNewFileAndNothingElse) {
    constexpr std::int32_t kNewSize = 1200;  // a file of two write chunks
    const Bytes oldFile = driverMapFile(700, 3);
    const Bytes newFile = driverMapFile(kNewSize, 4);
    const WriteWay ways[] = {
        {"unnamed file", {}}, {"named temporary", {"QV_NO_TMPFILE=1"}}, {"short writes", {"QV_SHORT_WRITES=1"}}};
    for (const WriteWay& way : ways) {
        for (const Fault& fault : kFaults) {
            // Call positions from the first on, until the save makes fewer
            // calls than the position: that save ran without a failure.
            for (long at = 1;; ++at) {
                putFile(map, oldFile);
                std::vector<std::string> environment = way.environment;
                environment.push_back(std::string("QV_FAIL_CALL=") + fault.call);
                environment.push_back("QV_FAIL_AT=" + std::to_string(at));
                environment.push_back("QV_FAIL_ERRNO=" + std::to_string(fault.error));
                const std::string what = std::string(way.name) + ", " + fault.call + " call " + std::to_string(at) +
                                         " fails with " + std::strerror(fault.error);
                DriverProcess driver(map, kNewSize, 4, environment, true);
                ASSERT_EQ(driver.line(), "ready") << what;
                const std::string calls = driver.line();
                ASSERT_EQ(driver.finish(), 0) << what << ": the process did not end well";
                ASSERT_EQ(calls.rfind("calls ", 0), 0u) << what;
                const std::string state = stateOfMap(oldFile, newFile);
                EXPECT_TRUE(state == "old" || state == "new") << what << ": " << state;
                EXPECT_EQ(folder.names(), std::vector<std::string>{"map.bmp"}) << what;
                if (std::atol(calls.c_str() + 6) < at) {
                    // No failure: the save must have gone through.
                    EXPECT_EQ(state, "new") << way.name << ", " << fault.call << " never failed";
                    break;
                }
            }
        }
    }
}

// A tmpfs of its own, of a few MiB, mounted for the test and gone after it.
class SmallDisk {
public:
    explicit SmallDisk(const std::string& where) : where_(where) {
        mounted_ = ::mkdir(where.c_str(), 0755) == 0 && ::mount("tmpfs", where.c_str(), "tmpfs", 0, "size=4m") == 0;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(where_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted() const { return mounted_; }

private:
    std::string where_;
    bool mounted_ = false;
};

// Writes the file until the disk refuses, leaving spare bytes free (as near
// as the file system's blocks allow).
void fillDisk(const std::string& path, std::size_t spare) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    const std::vector<char> block(4096, 'x');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    ::fsync(fd);
    struct stat info {};
    ::fstat(fd, &info);
    ASSERT_EQ(::ftruncate(fd, info.st_size > static_cast<off_t>(spare) ? info.st_size - static_cast<off_t>(spare) : 0),
              0);
    ::close(fd);
}

TEST_F(SaveProofTest, OnAFullDiskTheOldMapSurvives) {
    if (!test::runningAsRoot()) GTEST_SKIP() << "mounting a small disk takes root";
    const std::string disk = folder.file("disk");
    const SmallDisk small(disk);
    if (!small.mounted()) GTEST_SKIP() << "no tmpfs could be mounted here";
    const std::string path = disk + "/map.bmp";
    const Bytes oldFile = driverMapFile(500, 5);  // 0.7 MiB
    const Bytes newFile = driverMapFile(640, 6);  // 1.2 MiB

    // No room at all, and room for half of the new file.
    for (const std::size_t spare : {std::size_t{0}, newFile.size() / 2}) {
        putFile(path, oldFile);
        fillDisk(disk + "/filler", spare);
        EXPECT_FALSE(writeFile(path, newFile)) << spare;
        EXPECT_EQ(fileBytes(path), oldFile) << spare;
        EXPECT_EQ(test::namesIn(disk), (std::vector<std::string>{"filler", "map.bmp"})) << spare;
        ASSERT_EQ(::unlink((disk + "/filler").c_str()), 0);
    }
    // With room again the same save goes through.
    EXPECT_TRUE(writeFile(path, newFile));
    EXPECT_EQ(fileBytes(path), newFile);
}

}  // namespace
}  // namespace qv
