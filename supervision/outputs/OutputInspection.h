// What the output check looks at, gathered from the disk: the output file
// (its size, its own AVI structure, the media library's report of it) and
// what lies around it (its folder, the drive's room, the source).
#pragma once

#include <cstdint>
#include <string>

#include "supervision/outputs/OutputCheck.h"
#include "supervision/outputs/OutputStamp.h"

// The folder, the drive and the source of an output as they are now;
// `sourceBefore`: the source when the run started.
OutputPlace InspectPlace(const std::string& output, const std::string& source, const OutputStamp& sourceBefore);

// The output at `path` once its encoder has ended, in a run that started at
// `runStart` (a file time). `reportAsked`: the media library was there to ask.
OutputFindings InspectOutput(const std::string& path, std::uint64_t runStart, bool& reportAsked);
