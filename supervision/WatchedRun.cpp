#include "supervision/WatchedRun.h"

#include <windows.h>

#include <optional>
#include <string>

#include "dialogkit/Dialog.h"
#include "resources/resource.h"
#include "supervision/EncoderRunState.h"
#include "supervision/FolderRun.h"
#include "supervision/RunControl.h"
#include "supervision/StopEncoderRun.h"

namespace {

struct WatchedRun {
    UniqueHandle job;
    SharedRunTexts texts;
};

// Used on the user interface thread only.
std::optional<WatchedRun> g_watched;

void ShowSharedText(int controlId) {
    HWND mainWindow = EncoderRunMainWindow();
    const std::string text = g_watched->texts.Read(controlId);
    if (text != WindowText(::GetDlgItem(mainWindow, controlId))) ::SetDlgItemTextA(mainWindow, controlId, text.c_str());
}

}  // namespace

bool WatchFolderRun() {
    UniqueHandle job = OpenFolderRunJob();
    if (!job || ActiveProcessCount(job.get()) == 0) return false;
    g_watched = WatchedRun{std::move(job), SharedRunTexts::Open()};
    DisableControlsDuringRun();
    RefreshWatchedRun();
    return true;
}

bool RefreshWatchedRun() {
    if (!g_watched) return false;
    if (ActiveProcessCount(g_watched->job.get()) == 0) {
        g_watched.reset();
        EnableControlsAfterRun();
        return false;
    }
    ShowSharedText(IDC_FILEINFO);
    ShowSharedText(IDC_ENCODEINFO);
    return true;
}

bool IsRunWatched() { return g_watched.has_value(); }

void StopWatchedRun() {
    if (!g_watched) return;
    g_watched->texts.MarkStopped();
    EndJobProcesses(g_watched->job.get());
    g_watched.reset();
}
