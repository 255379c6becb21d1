// The two readers of each lane of a run: the output reader records the
// encoder's status line and the input file being converted in the run's
// status, and hands every line to the run's batch; the error drain keeps the
// lane from blocking on a full pipe and hands its bytes to the batch. Each
// takes a reference to its run and lane as parameter.
#pragma once

#include <windows.h>

#include <cstddef>
#include <vector>

#include "supervision/OutputParser.h"

DWORD WINAPI OutputReaderThread(LPVOID run);
DWORD WINAPI ErrorDrainThread(LPVOID run);

struct EncoderRunState;

// Records in the run's status what the lines of one read of lane `lane`
// carry: each file that starts, and the read's last status line.
void RecordEncoderOutput(EncoderRunState& run, std::size_t lane, const std::vector<OutputLine>& lines);
