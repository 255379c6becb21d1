/*
 * Turns the settings into one outcome in which countdown and close exclude each other; the sound
 * does not depend on iNormShutDown.
 */
#include "supervision/EndOfRun.h"

EndOfRun EndOfRunFor(bool stoppedByUser, const tagVexiUserSetting& settings) {
    EndOfRun end;
    if (stoppedByUser) return end;
    end.sound = settings.iNormDoneSound != 0;
    if (settings.iNormShutDown == 0) return end;
    end.whenDone = WhenDoneOf(settings.iNormWhenDone);
    end.closeProgram = end.whenDone == WhenDone::CloseProgram;
    end.countdown = !end.closeProgram;
    return end;
}
