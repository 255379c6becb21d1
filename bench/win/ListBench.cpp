/*
 * Takes memory readings around a series of timed Add commands. The minimal dialog is measured and
 * closed first, so it is gone before the program under test starts. That program is then read
 * while empty, after its first batch and once more at the end. A failed batch stops the adding,
 * yet the row count and last memory reading are still printed, and the exit code is 1.
 */
#include "bench/win/ListBench.h"

#include <algorithm>
#include <vector>

#include "bench/win/Memory.h"
#include "bench/win/NamesFile.h"
#include "bench/win/Program.h"
#include "bench/win/Report.h"
#include "harness/driver/FileChoice.h"
#include "harness/driver/ProgramWindows.h"

namespace {

constexpr double kShowTimeoutMs = 60000;
// Let a window that has just shown finish its first painting before its memory is read.
constexpr DWORD kSettleMs = 500;

bool ReportMinimalDialogMemory(const std::string& minimalExe) {
    CProgram minimal;
    if (!minimal.Launch(minimalExe)) return false;
    HWND window = minimal.WaitForDialog(nullptr, kShowTimeoutMs);
    // Leaving here without Close is enough to end the process: the destructor of `minimal`
    // terminates it if it still runs.
    if (window == nullptr) return false;
    ::Sleep(kSettleMs);
    ReportMemory("memory_minimal", minimal.Process());
    minimal.Close(window);
    return true;
}

}  // namespace

int RunListBench(const std::string& programExe, const std::string& minimalExe, const std::string& folder,
                 const std::string& namesFile, int firstBatch, int batch) {
    const std::vector<std::string> names = ReadNames(namesFile);
    // A batch size of zero would keep the loop below from advancing, and a negative one would turn
    // into a huge unsigned count.
    if (names.empty() || firstBatch <= 0 || batch <= 0) {
        Report("error list: no names in %s", namesFile.c_str());
        return 1;
    }
    if (!ReportMinimalDialogMemory(minimalExe)) {
        Report("error list: the minimal dialog did not show");
        return 1;
    }
    CProgram program;
    HWND mainWindow = program.Launch(programExe) ? program.WaitForDialog(nullptr, kShowTimeoutMs) : nullptr;
    if (mainWindow == nullptr) {
        Report("error list: the program did not show its window");
        return 1;
    }
    ::Sleep(kSettleMs);
    ReportMemory("memory_empty", program.Process());

    int failures = 0;
    for (std::size_t first = 0, number = 0; first < names.size(); ++number) {
        // The last batch takes what is left: 450 names with a first batch of 200 and further ones
        // of 100 go in as 200, 100, 100 and 50.
        const std::size_t size =
            std::min(names.size() - first, static_cast<std::size_t>(number == 0 ? firstBatch : batch));
        const std::vector<std::string> part(names.begin() + first, names.begin() + first + size);
        const double ms = AddFilesInFolder(mainWindow, folder, part);
        if (ms < 0) {
            Report("error list: adding batch %zu failed", number);
            ++failures;
            break;
        }
        Report("add %zu %zu %.2f", number, part.size(), ms);
        if (number == 0) ReportMemory("memory_first", program.Process());
        first += size;
    }
    Report("rows %d", FileListRows(mainWindow));
    ReportMemory("memory_listed", program.Process());
    program.Close(mainWindow);
    return failures == 0 ? 0 : 1;
}
