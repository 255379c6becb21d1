// Test build of the program only: the platform steps at the end of a run (the
// shutdown's, sleep and hibernation, the sound) are replaced, before the
// program starts, by lines written to shutdown-steps.log in the program
// folder. The end-to-end tests check them; nothing shuts down, sleeps or
// hibernates.
#include <windows.h>

#include <fstream>
#include <string>

#include "base/ProgramDirectory.h"
#include "supervision/ShutDownComputer.h"

namespace {

void Record(const std::string& step) {
    std::ofstream log(GetProgramDirectory() + "shutdown-steps.log", std::ios::app);
    log << step << '\n';
}

const bool g_recording = [] {
    ReplaceShutDownSteps({[] { Record("open shutdown.exe -s -f -t 0"); },
                          [] { Record("enable SeShutdownPrivilege"); },
                          [](UINT flags) { Record("ExitWindowsEx " + std::to_string(flags)); },
                          [](bool hibernate) { Record(hibernate ? "SetSuspendState hibernate" : "SetSuspendState sleep"); },
                          [](bool toItsEnd) { Record(toItsEnd ? "notification sound to its end" : "notification sound"); }});
    return true;
}();

}  // namespace
