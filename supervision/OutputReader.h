// The two readers of each lane of a run: the output reader shows the
// encoder's status line and the input file being converted; the error drain
// keeps the lane from blocking on a full pipe. Both hand what they read to
// the run's batch, when it has one. Each takes a reference to its run and
// lane as parameter.
#pragma once

#include <windows.h>

DWORD WINAPI OutputReaderThread(LPVOID run);
DWORD WINAPI ErrorDrainThread(LPVOID run);

#include <cstddef>
#include <string>
#include <vector>

struct EncoderRunState;

// Shows in the main window what the chunks of one read of lane `lane` of
// `run` carry (each chunk one line, as OutputLineStore cuts them, and changed
// by the parsing); status lines as often as the run's pacer lets them through.
void ShowEncoderOutput(EncoderRunState& run, std::size_t lane, std::vector<std::string>& chunks);
