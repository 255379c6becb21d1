/*
 * Measures how long two programs take from launch to their first dialog window. Each measurement
 * launches a program, waits for its window, reads the clock and then closes it. The times of a
 * first pair of launches are dropped; after that each run measures both programs and reports one
 * line, and a launch without a window ends the bench with 1.
 */
#include "bench/win/StartupBench.h"

#include "bench/win/Program.h"
#include "bench/win/Report.h"
#include "harness/driver/Waiting.h"

namespace {

constexpr double kShowTimeoutMs = 60000;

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

int RunStartupBench(const std::string& programExe, const std::string& minimalExe, int runs) {
    if (TimeToFirstWindow(programExe) < 0 || TimeToFirstWindow(minimalExe) < 0) {
        Report("error startup: a program did not show its window");
        return 1;
    }
    for (int run = 0; run < runs; ++run) {
        // Alternate which one goes first, so neither always follows the other.
        double programMs = 0;
        double minimalMs = 0;
        // Runs 0 and 2 start with the program, runs 1 and 3 with the minimal one; the reported
        // line has the program's time first either way.
        if (run % 2 == 0) {
            programMs = TimeToFirstWindow(programExe);
            minimalMs = TimeToFirstWindow(minimalExe);
        } else {
            minimalMs = TimeToFirstWindow(minimalExe);
            programMs = TimeToFirstWindow(programExe);
        }
        if (programMs < 0 || minimalMs < 0) {
            Report("error startup: a program did not show its window");
            return 1;
        }
        Report("startup %d %.2f %.2f", run, programMs, minimalMs);
    }
    return 0;
}
