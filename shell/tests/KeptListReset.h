// The tests that open the main window share one program folder, and so its
// kept lists: each starts without what an earlier one left.
#pragma once

#include <windows.h>

#include "base/KeptFile.h"
#include "base/ProgramDirectory.h"
#include "media/KeptListPlace.h"

inline void ForgetKeptLists() {
    for (int place = 0; place < kKeptListPlaces; ++place) {
        ::DeleteFileA(KeptListPathFor(GetProgramFolder(), place).c_str());
    }
    ::DeleteFileA(KeptFilePath(".choices").c_str());
}
