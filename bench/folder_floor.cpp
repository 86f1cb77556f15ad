// The physical floor of listing folders: one directory read and one sort of each folder,
// with nothing the launcher adds (no pattern, no case folding, no Qt strings). Beside it,
// the same folders through the launcher's own platform::Files::listFiles, so that a slow
// start can be told apart from a slow listing.
//
//   folder_floor [--runs N] FOLDER:PATTERN...
//
// prints one line: floor_ms=<median of one read and sort of all folders>
//                  listfiles_ms=<median of listFiles of all folders> files=<total>

#include "platform/files/files.h"

#include <dirent.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Folder {
    std::string path;
    std::string pattern;
};

double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::size_t readAndSort(const std::string& path)
{
    std::vector<std::string> names;
    DIR* dir = opendir(path.c_str());
    if (!dir) {
        std::perror(path.c_str());
        std::exit(1);
    }
    while (const dirent* entry = readdir(dir))
        if (entry->d_name[0] != '.')
            names.emplace_back(entry->d_name);
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names.size();
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 11;
    std::vector<Folder> folders;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (arg == "--runs" && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
            continue;
        }
        const std::size_t colon = arg.rfind(':');
        if (colon == std::string_view::npos) {
            std::fprintf(stderr, "usage: folder_floor [--runs N] FOLDER:PATTERN...\n");
            return 2;
        }
        folders.push_back({ std::string(arg.substr(0, colon)), std::string(arg.substr(colon + 1)) });
    }

    const quarn::platform::Files& files = quarn::platform::localFiles();
    std::vector<double> floor;
    std::vector<double> listed;
    std::size_t total = 0;
    // An untimed first pass of each: a floor must not carry the process's first page
    // faults and allocator growth. Alternating the two keeps them under the same cache
    // conditions.
    for (int run = -1; run < runs; ++run) {
        auto start = std::chrono::steady_clock::now();
        total = 0;
        for (const Folder& folder : folders)
            total += readAndSort(folder.path);
        if (run >= 0)
            floor.push_back(millisecondsSince(start));

        start = std::chrono::steady_clock::now();
        for (const Folder& folder : folders) {
            const auto names = files.listFiles(
                QString::fromStdString(folder.path), QString::fromStdString(folder.pattern));
            if (!names) {
                std::fprintf(stderr, "folder_floor: cannot list %s\n", folder.path.c_str());
                return 1;
            }
        }
        if (run >= 0)
            listed.push_back(millisecondsSince(start));
    }
    std::printf("floor_ms=%.2f listfiles_ms=%.2f files=%zu\n", median(floor), median(listed), total);
    return 0;
}
