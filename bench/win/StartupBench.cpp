#include "bench/win/StartupBench.h"

#include "bench/win/Program.h"
#include "bench/win/Report.h"
#include "harness/driver/Waiting.h"

namespace {

constexpr double kShowTimeoutMs = 60000;
constexpr int kPrograms = 3;

// Milliseconds from the launch to the first shown dialog window; negative when none showed.
double TimeToFirstWindow(const std::string& exe) {
    CProgram program;
    const double start = NowMs();
    if (!program.Launch(exe)) return -1;
    HWND window = program.WaitForDialog(nullptr, kShowTimeoutMs);
    // Read before Close, so that shutting the program down is not counted.
    const double shown = NowMs();
    program.Close(window);
    return window != nullptr ? shown - start : -1;
}

}  // namespace

int RunStartupBench(const std::string& programExe, const std::string& minimalExe, const std::string& windowExe,
                    int runs) {
    const std::string* const exes[kPrograms] = {&programExe, &minimalExe, &windowExe};
    for (const std::string* exe : exes) {
        if (TimeToFirstWindow(*exe) < 0) {
            Report("error startup: %s did not show its window", exe->c_str());
            return 1;
        }
    }
    for (int run = 0; run < runs; ++run) {
        // Each run starts with another of the three, so none always follows the same one.
        double ms[kPrograms] = {};
        for (int turn = 0; turn < kPrograms; ++turn) {
            const int which = (run + turn) % kPrograms;
            ms[which] = TimeToFirstWindow(*exes[which]);
            if (ms[which] < 0) {
                Report("error startup: %s did not show its window", exes[which]->c_str());
                return 1;
            }
        }
        Report("startup %d %.2f %.2f %.2f", run, ms[0], ms[1], ms[2]);
    }
    return 0;
}
