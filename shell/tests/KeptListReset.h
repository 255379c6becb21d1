// The tests that open the main window share one program folder, and so its
// kept lists and run journal: each starts without what an earlier one left
// (an open journal would have the window ask about resuming).
#pragma once

#include <windows.h>

#include "base/KeptFile.h"
#include "base/ProgramDirectory.h"
#include "media/KeptListPlace.h"
#include "supervision/journal/RunJournalFile.h"

inline void ForgetKeptFiles() {
    for (int place = 0; place < kKeptListPlaces; ++place) {
        ::DeleteFileA(KeptListPathFor(GetProgramFolder(), place).c_str());
    }
    ::DeleteFileA(KeptFilePath(".choices").c_str());
    ::DeleteFileA(RunJournalPath().c_str());
}
