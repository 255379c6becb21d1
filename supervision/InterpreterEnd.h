// Holding an interpreter between two programs. An interpreter creates each
// program of its script suspended and lets it go once it has started it; an
// interpreter held or ended in between would leave that program suspended,
// and the run, which waits for its job to empty, would never end.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "base/Handles.h"

// Every thread of one process suspended, each stopped by the time the hold
// is made, and resumed when it goes.
class ProcessHold {
public:
    explicit ProcessHold(DWORD processId);
    ~ProcessHold();
    ProcessHold(const ProcessHold&) = delete;
    ProcessHold& operator=(const ProcessHold&) = delete;

private:
    std::vector<UniqueHandle> threads_;
};

// Holds the interpreter `interpreterId` of a run whose processes are in `job`
// at a moment when none of its programs is still being started: let go for a
// moment while one is. After about half a second it is held regardless. Not
// while the run is paused: a program being started then goes on only with
// the run.
std::unique_ptr<ProcessHold> HoldInterpreterBetweenPrograms(HANDLE job, DWORD interpreterId);

// For a hold made while the run was paused, once the pause has gone: the
// interpreter may have been held in the middle of starting a program, which
// it would never let go. Such a hold is let go and made again between programs.
void HoldAgainBetweenPrograms(HANDLE job, DWORD interpreterId, std::unique_ptr<ProcessHold>& hold);

// A program the interpreter started is still in the job (its current file's encoder).
bool HasProgramGoing(HANDLE job, DWORD interpreterId);
