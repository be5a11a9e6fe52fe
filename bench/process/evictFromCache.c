/* Drops the named files from the page cache, so that the next program to
   read them reads the disk: a cold start for that file alone. */
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

int main(int argc, char** argv) {
    int code = 0;
    for (int i = 1; i < argc; ++i) {
        const int fd = open(argv[i], O_RDONLY);
        if (fd < 0 || fdatasync(fd) != 0 || posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) != 0) {
            perror(argv[i]);
            code = 1;
        }
        if (fd >= 0) close(fd);
    }
    return code;
}
