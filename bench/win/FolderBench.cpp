/*
 * Compares two ways of filling the file list within a single launch. Each run clears the list,
 * fills it one way, clears it again and fills it the other way, and prints its line only when both
 * times are valid. The first failed run ends the measuring, but the list is still cleared and the
 * program closed before 1 is returned.
 */
#include "bench/win/FolderBench.h"

#include <vector>

#include "bench/win/NamesFile.h"
#include "bench/win/Program.h"
#include "bench/win/Report.h"
#include "harness/driver/FileChoice.h"
#include "harness/driver/ProgramWindows.h"
#include "harness/driver/Waiting.h"
#include "resources/resource.h"

namespace {

constexpr double kShowTimeoutMs = 60000;
constexpr double kClearTimeoutMs = 10000;

bool Clear(HWND mainWindow) {
    PressButtonAndWait(mainWindow, IDC_CLEAR);
    return WaitUntil([&] { return FileListRows(mainWindow) == 0; }, kClearTimeoutMs);
}

std::wstring Wide(const std::string& text) {
    std::wstring wide(text.size() + 1, L'\0');
    // The length -1 makes the count include the terminator, which is then taken off: five ASCII
    // characters give 6, and the string ends up 5 long.
    wide.resize(::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), static_cast<int>(wide.size())) - 1);
    return wide;
}

}  // namespace

int RunFolderBench(const std::string& programExe, const std::string& folder, const std::string& namesFile, int runs) {
    const std::vector<std::string> names = ReadNames(namesFile);
    CProgram program;
    HWND mainWindow = program.Launch(programExe) ? program.WaitForDialog(nullptr, kShowTimeoutMs) : nullptr;
    if (names.empty() || mainWindow == nullptr) {
        Report("error folder: no names in %s, or the program did not show its window", namesFile.c_str());
        return 1;
    }
    // Add folder takes the folder's own files; the 200 lie in it alone.
    if (::SendMessageA(::GetDlgItem(mainWindow, IDC_ADD_SUBFOLDERS), BM_GETCHECK, 0, 0) == BST_CHECKED) {
        PressButtonAndWait(mainWindow, IDC_ADD_SUBFOLDERS);
    }
    const int rows = static_cast<int>(names.size());
    int failures = 0;
    for (int run = 0; run < runs && failures == 0; ++run) {
        // A failed Clear leaves the loop with -1 still in place, so the check after it also
        // catches a fill that was never tried.
        double dialogMs = -1, folderMs = -1;
        // Alternating which goes first, so that neither always meets a warmer system.
        for (int turn = 0; turn < 2; ++turn) {
            if (!Clear(mainWindow)) break;
            // Run 0 goes dialog, then folder; in run 1 the first sum is 1, so the folder goes
            // first.
            if ((turn + run) % 2 == 0) {
                dialogMs = AddFilesInFolder(mainWindow, folder, names);
            } else {
                folderMs = AddFolderTimed(mainWindow, Wide(folder), rows);
            }
        }
        if (dialogMs < 0 || folderMs < 0) {
            Report("error folder: run %d failed (dialog %.0f ms, folder %.0f ms)", run, dialogMs, folderMs);
            ++failures;
            break;
        }
        Report("folder %d %.2f %.2f", run, dialogMs, folderMs);
    }
    Clear(mainWindow);
    program.Close(mainWindow);
    return failures == 0 ? 0 : 1;
}
