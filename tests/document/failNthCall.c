// A preloaded library that makes one call fail: the Nth call, counted from
// qvFaultArm(), of one kind of file operation, with a chosen errno. Set by
// the environment of the process it is preloaded into:
//   QV_FAIL_CALL   open, write, fsync, rename or linkat (each kind covers
//                  the variants of that call the C library offers)
//   QV_FAIL_AT     which call fails, from 1; 0 or unset fails none
//   QV_FAIL_ERRNO  the errno the failed call sets
//   QV_NO_TMPFILE  when set, every open of an unnamed file fails with
//                  EOPNOTSUPP, as on a file system without them (not counted)
//   QV_SHORT_WRITES when set, every write moves at most 1 MiB + 3 bytes
// Calls made outside qvFaultArm() .. qvFaultDisarm() are neither counted nor
// failed.
#define _GNU_SOURCE  // NOLINT(bugprone-reserved-identifier): asks glibc for RTLD_NEXT
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

static int armed;
static int noTmpfile;
static int shortWrites;
static long calls;
static long failAt;
static int failErrno;
static char kind[16];

void qvFaultArm(void) {
    const char* call = getenv("QV_FAIL_CALL");
    const char* at = getenv("QV_FAIL_AT");
    const char* error = getenv("QV_FAIL_ERRNO");
    snprintf(kind, sizeof kind, "%s", call ? call : "");
    failAt = at ? atol(at) : 0;
    failErrno = error ? atoi(error) : EIO;
    noTmpfile = getenv("QV_NO_TMPFILE") != NULL;
    shortWrites = getenv("QV_SHORT_WRITES") != NULL;
    calls = 0;
    armed = 1;
}

// Stops counting and failing; gives the calls of the chosen kind since
// qvFaultArm().
long qvFaultDisarm(void) {
    armed = 0;
    return calls;
}

// True when this call of the given kind is the one to fail.
static int failsNow(const char* call) {
    if (!armed || strcmp(call, kind) != 0) return 0;
    ++calls;
    if (calls != failAt) return 0;
    errno = failErrno;
    return 1;
}

// An open the simulated file system refuses before anything is counted.
static int refusedOpen(int flags) {
    if (!armed || !noTmpfile || (flags & __O_TMPFILE) != __O_TMPFILE) return 0;
    errno = EOPNOTSUPP;
    return 1;
}

#define NEXT(name) ((__typeof__(&(name)))dlsym(RTLD_NEXT, #name))

static mode_t modeOf(int flags, va_list args) {
    return (flags & O_CREAT) || (flags & __O_TMPFILE) == __O_TMPFILE ? (mode_t)va_arg(args, int) : 0;
}

int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    if (refusedOpen(flags) || failsNow("open")) return -1;
    return NEXT(open)(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    if (refusedOpen(flags) || failsNow("open")) return -1;
    return NEXT(open64)(path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    if (refusedOpen(flags) || failsNow("open")) return -1;
    return NEXT(openat)(dir, path, flags, mode);
}

// glibc's checked open, which fortified callers reach instead of open.
int __open_2(const char* path, int flags) {  // NOLINT(bugprone-reserved-identifier)
    if (failsNow("open")) return -1;
    return NEXT(__open_2)(path, flags);
}

int __open64_2(const char* path, int flags) {  // NOLINT(bugprone-reserved-identifier)
    if (failsNow("open")) return -1;
    return NEXT(__open64_2)(path, flags);
}

ssize_t write(int fd, const void* data, size_t size) {
    if (failsNow("write")) return -1;
    const size_t most = ((size_t)1 << 20) + 3;
    return NEXT(write)(fd, data, armed && shortWrites && size > most ? most : size);
}

int fsync(int fd) {
    if (failsNow("fsync")) return -1;
    return NEXT(fsync)(fd);
}

int fdatasync(int fd) {
    if (failsNow("fsync")) return -1;
    return NEXT(fdatasync)(fd);
}

int rename(const char* from, const char* to) {
    if (failsNow("rename")) return -1;
    return NEXT(rename)(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
    if (failsNow("rename")) return -1;
    return NEXT(renameat)(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
    if (failsNow("rename")) return -1;
    return NEXT(renameat2)(fromDir, from, toDir, to, flags);
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
    if (failsNow("linkat")) return -1;
    return NEXT(linkat)(fromDir, from, toDir, to, flags);
}
