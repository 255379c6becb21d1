// Stopping a run (EncoderRun::Stop): typing Ctrl+C and Enter into its console
// lets the encoder close its file properly before the run's processes are ended.
#pragma once

#include <windows.h>

struct EncoderRunState;

// Types Ctrl+C and Enter into the run's console window, only when that window
// still exists, belongs to a process of this run and is in front. False when
// no keys were typed.
bool SendInterruptKeys(const EncoderRunState& run);

// Terminates the processes of `job` until none is left (or a few seconds have
// gone), so nothing of the run goes on once the controls come back.
void EndJobProcesses(HANDLE job);
