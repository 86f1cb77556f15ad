// Creates COUNT empty files PREFIX00001SUFFIX ... in FOLDER (made if missing), quickly:
// one open and close each, no writes.
//
//   fill_folder FOLDER PREFIX SUFFIX COUNT

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Opens the folder once and creates each file relative to that descriptor, so the folder's path is
// not resolved again for every file. Exits with 2 on wrong usage and 1 on a failed system call,
// leaving the files made so far.
int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: fill_folder FOLDER PREFIX SUFFIX COUNT\n");
        return 2;
    }
    const std::string folder = argv[1];
    const long count = std::strtol(argv[4], nullptr, 10);
    // EEXIST also covers a plain file of that name; O_DIRECTORY below then refuses it.
    if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
        std::fprintf(stderr, "fill_folder: %s: %s\n", folder.c_str(), std::strerror(errno));
        return 1;
    }
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir < 0) {
        std::fprintf(stderr, "fill_folder: %s: %s\n", folder.c_str(), std::strerror(errno));
        return 1;
    }
    char name[256];
    for (long i = 1; i <= count; ++i) {
        // Five digits is a minimum: 7 gives 00007, 123456 keeps all six.
        std::snprintf(name, sizeof name, "%s%05ld%s", argv[2], i, argv[3]);
        // O_TRUNC empties a file left from an earlier run.
        const int fd = openat(dir, name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) {
            std::fprintf(stderr, "fill_folder: %s: %s\n", name, std::strerror(errno));
            return 1;
        }
        close(fd);
    }
    close(dir);
    return 0;
}
