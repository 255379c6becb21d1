// What becomes of a converted file's source when the settings ask for it to go
// to the Recycle Bin, and what the log says of it and of the output's dates.
// No Win32 here: ConvertedFile does the work.
#pragma once

#include <string>

#include "supervision/RunResults.h"

enum class SourceFate {
    Stays,              // not asked for, or the file was not converted
    Recycle,
    OutputIsSource,     // one file by identity: the only copy
    NoRecycleBin,       // its drive has none: deleting would be for good
};

// Only a converted file's source goes, never where its output is the same file
// or its drive keeps no Recycle Bin.
SourceFate FateOfSource(bool recycleAsked, FileResult result, bool outputIsSource, bool driveHasRecycleBin);

// The log's line about the source (`moved`: it is in the Recycle Bin now);
// empty when there is nothing to say.
std::string LogSourceLine(SourceFate fate, bool moved, const std::string& source);

// Counts a source that was to go to the Recycle Bin and stayed, by its name.
void CountSourceFate(RunTally& tally, SourceFate fate, bool moved, const std::wstring& fileName);

// The log's line when the output could not take its source's dates.
std::string LogDatesNotSetLine(const std::string& output, unsigned long error);
