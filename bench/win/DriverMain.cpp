// The benchmark driver: starts the program under test, drives its main window
// by messages and prints what it measured. Run by scripts/bench.sh.
//   vexi_bench_driver startup <runs> <program.exe> <minimal.exe>
#include <cstdlib>
#include <string>

#include "bench/win/Report.h"
#include "bench/win/StartupBench.h"

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "startup" && argc == 5) return RunStartupBench(argv[3], argv[4], std::atoi(argv[2]));
    Report("error usage: vexi_bench_driver startup <runs> <program.exe> <minimal.exe>");
    return 2;
}
