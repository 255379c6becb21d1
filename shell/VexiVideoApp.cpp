#include "shell/VexiVideoApp.h"

#include <objbase.h>

#include "base/AnsiText.h"
#include "base/ProgramDirectory.h"
#include "media/MediaInfoLibrary.h"
#include "shell/VexiVideoDlg.h"
#include "supervision/RunControl.h"

bool CVexiVideoApp::InitInstance() {
    SetAnsiCodePage(::GetACP());
    const std::string directory = GetProgramDirectory();
    // A second copy starts normally; the atom only counts the running copies.
    ::GlobalFindAtomA(directory.c_str());
    m_presenceAtom = ::GlobalAddAtomA(directory.c_str());
    ::CoInitialize(nullptr);
    LoadMediaInfoLibrary();
    {
        CVexiVideoDlg mainWindow;
        mainWindow.DoModal();
    }
    ReleaseMediaInfoLibrary();
    ::CoUninitialize();
    // Closing leaves a run going; it is followed to its end for the folder's other windows.
    WaitForEncoderRunToEnd();
    return false;
}

int CVexiVideoApp::ExitInstance() {
    ::GlobalDeleteAtom(m_presenceAtom);
    return 0;
}
