/*
 * Turns what is known of an output into a verdict, and the verdict into a log line; neither
 * function touches the file. The first test that matches decides, so removal is what remains when
 * nothing speaks for keeping.
 */
#include "supervision/OutputRemoval.h"

OutputRemoval DecideOutputRemoval(const OutputStamp& before, const OutputStamp& now, const FileIdentity& output,
                                  const FileIdentityIndex& sources, const FileIdentityIndex& otherOutputs) {
    if (!now.exists) return OutputRemoval::NothingThere;
    // Checked before the stamps: whatever happened to it, a source is the user's.
    if (sources.Find(output) >= 0) return OutputRemoval::IsSource;
    // The caller leaves the row's own output out of this index, or every output would match itself
    // and stay.
    if (otherOutputs.Find(output) >= 0) return OutputRemoval::IsOtherOutput;
    if (!ChangedSince(before, now)) return OutputRemoval::NotWrittenByRun;
    return OutputRemoval::Remove;
}

std::string LogRemovalLine(OutputRemoval verdict, bool removed, const std::string& path) {
    std::string line;
    switch (verdict) {
        // The verdict only allows the removal; `removed` tells whether the deletion then
        // succeeded.
        case OutputRemoval::Remove:
            line = removed ? "Removed the incomplete output " : "The incomplete output could not be removed: ";
            break;
        case OutputRemoval::NotWrittenByRun: line = "Kept the output, which this run did not write: "; break;
        case OutputRemoval::IsSource: line = "Kept the output, which is a listed source: "; break;
        case OutputRemoval::IsOtherOutput: line = "Kept the output, which is another file's output: "; break;
        case OutputRemoval::NothingThere: return std::string();
    }
    return "    " + line + path + "\r\n";
}
