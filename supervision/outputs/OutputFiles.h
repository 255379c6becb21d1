// Output files as the run finds them: stamped (to tell later whether the run
// wrote them), and the facts the result rule judges.
#pragma once

#include <cstdint>
#include <string>

#include "supervision/RunResults.h"
#include "supervision/outputs/OutputStamp.h"

// The file at `path` as it is now; its id only when `withId` (it costs an open).
OutputStamp StampFile(const std::string& path, bool withId);

// The system's time now, as file times count it.
std::uint64_t FileTimeNow();

// What is at `path` once a run that started at `runStart` (a file time) has
// ended; its duration is probed only when the source's is known.
OutputFacts ReadOutputFacts(const std::string& path, int sourceSeconds, std::uint64_t runStart);
