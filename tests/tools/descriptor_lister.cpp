// A stand-in engine that tells which descriptors it was started with: it writes one line
// per open descriptor, "NUMBER TARGET", into descriptors.txt in its working folder, in
// ascending order. The folder listing it reads them from, and the file it writes, are
// opened only after the list is taken. The record is written under a temporary name and
// renamed into place, so a reader that sees it sees all of it.
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

int main()
{
    std::vector<std::pair<int, std::string>> open;
    DIR* dir = opendir("/proc/self/fd");
    if (!dir)
        return 1;
    const int own = dirfd(dir);
    while (const dirent* entry = readdir(dir)) {
        char* end = nullptr;
        const long number = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0' || number == own)
            continue;
        char target[4096];
        const std::string link = std::string("/proc/self/fd/") + entry->d_name;
        const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
        open.emplace_back(int(number), std::string(target, length > 0 ? std::size_t(length) : 0));
    }
    closedir(dir);
    std::sort(open.begin(), open.end());

    std::FILE* out = std::fopen("descriptors.tmp", "w");
    if (!out)
        return 1;
    for (const auto& [number, target] : open)
        std::fprintf(out, "%d %s\n", number, target.c_str());
    if (std::fclose(out) != 0)
        return 1;
    return std::rename("descriptors.tmp", "descriptors.txt") == 0 ? 0 : 1;
}
