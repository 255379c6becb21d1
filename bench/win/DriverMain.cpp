// The benchmark driver: starts the program under test, drives its main window
// by messages and prints what it measured. Run by scripts/bench.sh.
//   vexi_bench_driver startup <runs> <program.exe> <minimal.exe> <main window alone.exe>
//   vexi_bench_driver list <program.exe> <minimal.exe> <folder> <names file> <first batch> <batch>
//   vexi_bench_driver folder <program.exe> <folder> <names file> <runs>
//   vexi_bench_driver batch|cpu <program.exe> <folder> <names file> <output folder> <runs>
//   vexi_bench_driver stop <program.exe> <folder> <names file> <output folder> <runs> <delay ms>
//   vexi_bench_driver lanes <folder> <names file> <output folder> <runs> <program.exe>...
//   vexi_bench_driver watch <folder> <program folder> <runs>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/win/FolderBench.h"
#include "bench/win/ListBench.h"
#include "bench/win/Report.h"
#include "bench/win/RunBench.h"
#include "bench/win/StartupBench.h"
#include "bench/win/WatchBench.h"

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "startup" && argc == 6) return RunStartupBench(argv[3], argv[4], argv[5], std::atoi(argv[2]));
    if (command == "list" && argc == 8) {
        return RunListBench(argv[2], argv[3], argv[4], argv[5], std::atoi(argv[6]), std::atoi(argv[7]));
    }
    if (command == "folder" && argc == 6) return RunFolderBench(argv[2], argv[3], argv[4], std::atoi(argv[5]));
    if ((command == "batch" || command == "cpu" || command == "stop") && argc >= 7) {
        const RunSetup setup{argv[2], argv[3], argv[4], argv[5]};
        const int runs = std::atoi(argv[6]);
        if (command == "batch") return RunBatchBench(setup, runs);
        if (command == "cpu") return RunCpuBench(setup, runs);
        if (argc == 8) return RunStopBench(setup, runs, std::atoi(argv[7]));
    }
    if (command == "lanes" && argc >= 7) {
        const RunSetup setup{"", argv[2], argv[3], argv[4]};
        return RunLanesBench(setup, std::vector<std::string>(argv + 6, argv + argc), std::atoi(argv[5]));
    }
    if (command == "watch" && argc == 5) return RunWatchBench(argv[2], argv[3], std::atoi(argv[4]));
    Report("error usage: vexi_bench_driver startup|list|folder|batch|cpu|stop|lanes|watch ... (see DriverMain.cpp)");
    return 2;
}
