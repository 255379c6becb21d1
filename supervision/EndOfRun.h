// What the end of a run does, by the settings: the sound, and the countdown
// or the close of the program that "when done" asks for. No Win32 here.
#pragma once

#include "settings/VexiSettings.h"

struct EndOfRun {
    bool sound = false;         // the system's notification sound
    bool countdown = false;     // the ten-second countdown, then `whenDone`
    bool closeProgram = false;  // the main window closes as Close does, with no countdown
    WhenDone whenDone = WhenDone::ShutDown;
};

// A run the user stopped does none of it: the user is at the computer.
EndOfRun EndOfRunFor(bool stoppedByUser, const tagVexiUserSetting& settings);
