// Whether an output that exists counts as done, so that "skip existing" may
// leave it: an output cut short by a Stop, a crash or a failing encoder never
// does. No Win32 here.
#pragma once

#include "supervision/outputs/OutputStamp.h"

// Complete when it is not empty and its duration agrees with its source's
// (the result rule's tolerance); where either duration is unknown (0), when
// its encoder is known to have ended with exit code 0 (`endedWell`: the run
// journal's record of that very file, unchanged since).
bool IsOutputComplete(int sourceSeconds, int outputSeconds, const OutputStamp& output, bool endedWell);
