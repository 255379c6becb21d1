// The two readers of a run: the output reader shows the encoder's status line
// and the current input file; the error drain keeps the child from blocking
// on a full pipe. Both hand what they read to the run's batch, when it has
// one. Each takes a reference to its run as parameter.
#pragma once

#include <windows.h>

DWORD WINAPI OutputReaderThread(LPVOID run);
DWORD WINAPI ErrorDrainThread(LPVOID run);

class StatusPacer;
struct EncoderRunState;

// Shows what one writable NUL-terminated chunk of `run` carries in the main
// window; status lines as often as `pacer` lets them through.
void ParseEncoderOutput(EncoderRunState& run, char* chunk, StatusPacer& pacer);
