#include "shell/VexiVideoApp.h"

#include <objbase.h>

#include <string>
#include <utility>
#include <vector>

#include "base/AnsiText.h"
#include "base/ProgramDirectory.h"
#include "media/MediaInfoLibrary.h"
#include "shell/FolderWindow.h"
#include "shell/VexiVideoDlg.h"
#include "supervision/EncoderRun.h"

bool CVexiVideoApp::InitInstance() {
    SetAnsiCodePage(::GetACP());
    // Files given while a window of this program folder is open go to that
    // window ("Send to" with a window open); no second window opens for them.
    std::vector<std::wstring> arguments = CommandLineArguments();
    FolderWindowLock windowLock;
    if (!arguments.empty() && HandToFolderWindow(arguments)) return false;
    const std::string directory = GetProgramDirectory();
    // A second copy starts normally; the atom only counts the running copies.
    ::GlobalFindAtomA(directory.c_str());
    m_presenceAtom = ::GlobalAddAtomA(directory.c_str());
    ::CoInitialize(nullptr);
    LoadMediaInfoLibrary();
    EncoderRun runGoingOn;
    {
        CVexiVideoDlg mainWindow;
        mainWindow.SetStartupArguments(std::move(arguments), &windowLock);
        mainWindow.DoModal();
        runGoingOn = mainWindow.TakeRun();
    }
    ReleaseMediaInfoLibrary();
    ::CoUninitialize();
    // Closing leaves a run going; it is followed to its end for the folder's other windows.
    runGoingOn.WaitToEnd();
    return false;
}

int CVexiVideoApp::ExitInstance() {
    ::GlobalDeleteAtom(m_presenceAtom);
    return 0;
}
