// Probes every file named in a list (one path a line) through the program's
// media probe with the host's libmediainfo, and prints how long that took and
// the process's peak resident memory (the library's own, without Wine or the program).
//   vexi_bench_probe <list file>
// Prints "probe <files> <ms> <files with a frame size> <peak kB>".
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "media/MediaInfoLibrary.h"
#include "media/MediaProbe.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vexi_bench_probe <list file>\n");
        return 2;
    }
    std::vector<std::string> paths;
    std::ifstream list(argv[1]);
    for (std::string line; std::getline(list, line);) {
        if (!line.empty()) paths.push_back(line);
    }
    const auto start = std::chrono::steady_clock::now();
    int withFrameSize = 0;
    for (const std::string& path : paths) {
        _tagVexiFileList entry;
        ProbeMediaFile(path, entry);
        if (entry.iListWidth > 0 && entry.iListHeight > 0) ++withFrameSize;
    }
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("probe %zu %.2f %d %ld\n", paths.size(), elapsed.count(), withFrameSize, usage.ru_maxrss);
    ReleaseMediaInfoLibrary();  // as the program does before it ends
    return 0;
}
