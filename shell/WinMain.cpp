/*
 * Registers the common control classes before any window needs them, then returns the application
 * object's exit result.
 */
#include <windows.h>
#include <commctrl.h>

#include "shell/VexiVideoApp.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
    ::InitCommonControlsEx(&controls);
    CVexiVideoApp app;
    app.InitInstance();
    return app.ExitInstance();
}
