// The application object under Wine: what it holds from start-up to exit.
#include <gtest/gtest.h>

#include <windows.h>
#include <objbase.h>

#include "base/ProgramDirectory.h"
#include "dialogkit/testing/ThreadWindows.h"
#include "dialogkit/testing/WindowScript.h"
#include "shell/VexiVideoApp.h"

namespace {

// The Wine bridge's placeholder MediaInfo.dll beside the test program, copied
// there for one test when the native build made it and no other test put it
// there already; the program loads the library by its bare name from its own folder.
class MediaInfoBesideProgram {
public:
    MediaInfoBesideProgram() : path_(GetProgramDirectory() + "MediaInfo.dll") {
        const std::string bridge = GetProgramDirectory() + "..\\..\\native\\bridges\\program\\MediaInfo.dll";
        copied_ = ::CopyFileA(bridge.c_str(), path_.c_str(), TRUE) != FALSE;
    }
    ~MediaInfoBesideProgram() {
        if (copied_) ::DeleteFileA(path_.c_str());
    }
    bool Present() const { return ::GetFileAttributesA(path_.c_str()) != INVALID_FILE_ATTRIBUTES; }

private:
    std::string path_;
    bool copied_ = false;
};

TEST(Application, HoldsAtomComAndLibraryWhileTheMainWindowRunsAndLetsGoAtExit) {
    const std::string directory = GetProgramDirectory();
    ASSERT_EQ(::GlobalFindAtomA(directory.c_str()), 0);
    // Another copy of the program from the same folder is already running.
    const ATOM otherCopy = ::GlobalAddAtomA(directory.c_str());
    ASSERT_NE(otherCopy, 0);

    MediaInfoBesideProgram mediaInfo;
    bool mainWindowSeen = false;
    bool libraryLoaded = false;
    WindowScript script({[&]() -> bool {
        HWND mainWindow = FindThreadDialog("Vexi Video Engine");
        if (mainWindow == nullptr) return false;
        mainWindowSeen = true;
        EXPECT_EQ(::GlobalFindAtomA(directory.c_str()), otherCopy);
        EXPECT_EQ(::CoInitialize(nullptr), S_FALSE) << "COM is already initialised on this thread";
        ::CoUninitialize();
        libraryLoaded = ::GetModuleHandleA("MediaInfo.dll") != nullptr;
        ::PostMessageA(mainWindow, WM_CLOSE, 0, 0);
        return true;
    }});
    CVexiVideoApp app;
    EXPECT_FALSE(app.InitInstance());
    EXPECT_TRUE(mainWindowSeen);
    EXPECT_EQ(::CoInitialize(nullptr), S_OK) << "COM was left initialised";
    ::CoUninitialize();
    EXPECT_EQ(libraryLoaded, mediaInfo.Present());
    EXPECT_EQ(::GetModuleHandleA("MediaInfo.dll"), nullptr) << "the library stays loaded after the main window";

    EXPECT_EQ(app.ExitInstance(), 0);
    // This copy's reference is gone, the other copy's stays until it exits too.
    EXPECT_EQ(::GlobalFindAtomA(directory.c_str()), otherCopy);
    ::GlobalDeleteAtom(otherCopy);
    EXPECT_EQ(::GlobalFindAtomA(directory.c_str()), 0);
}

}  // namespace
