/*
 * Decides what becomes of a source file and words the outcome: FateOfSource picks the fate, and
 * LogSourceLine and CountSourceFate read it together with whether the move succeeded.
 */
#include "supervision/outputs/ConvertedSource.h"

SourceFate FateOfSource(bool recycleAsked, FileResult result, bool outputIsSource, bool driveHasRecycleBin) {
    if (!recycleAsked || result != FileResult::Converted) return SourceFate::Stays;
    // Tested before the drive, so an output written over its own source is reported as such even
    // on a drive without a Recycle Bin.
    if (outputIsSource) return SourceFate::OutputIsSource;
    if (!driveHasRecycleBin) return SourceFate::NoRecycleBin;
    return SourceFate::Recycle;
}

std::string LogSourceLine(SourceFate fate, bool moved, const std::string& source) {
    std::string line;
    switch (fate) {
        case SourceFate::Stays: return std::string();
        case SourceFate::Recycle:
            line = moved ? "Moved the source to the Recycle Bin: " : "The source could not be moved to the Recycle Bin: ";
            break;
        case SourceFate::OutputIsSource: line = "Kept the source, which is its own output: "; break;
        case SourceFate::NoRecycleBin: line = "Kept the source, as its drive has no Recycle Bin: "; break;
    }
    return "    " + line + source + "\r\n";
}

void CountSourceFate(RunTally& tally, SourceFate fate, bool moved, const std::wstring& fileName) {
    if (fate == SourceFate::NoRecycleBin) tally.keptNoRecycleBin.push_back(fileName);
    // Only Recycle with a failed move counts here; a source that is its own output is in neither
    // list.
    if (fate == SourceFate::Recycle && !moved) tally.keptNotMoved.push_back(fileName);
}

std::string LogDatesNotSetLine(const std::string& output, unsigned long error) {
    return "    The output could not take its source's dates (error " + std::to_string(error) + "): " + output + "\r\n";
}
