// The application object: prepares the process-wide facilities, runs the main
// window modally for the whole life of the program, and tears them down again.
#pragma once

#include <windows.h>

#include "base/Handles.h"

class CVexiVideoApp {
public:
    // Runs the program; returns false (no message loop of its own follows).
    bool InitInstance();
    // Deletes the presence atom; the result is the process exit code.
    int ExitInstance();

private:
    ATOM m_presenceAtom = 0;
};
