/*
 * The removal rule and its log wording, neither of which touches the disk: the caller passes in
 * stamps and identities already taken. The checks run in order and the first that applies gives
 * the verdict, so Remove is left for a file that no check keeps.
 */
#include "supervision/outputs/RemovalDecision.h"

RemovalDecision DecideOutputRemoval(const OutputStamp& before, const OutputStamp& now, const FileIdentity& output,
                                  const FileIdentityIndex& sources, const FileIdentityIndex& otherOutputs) {
    if (!now.exists) return RemovalDecision::NothingThere;
    // Checked before the stamps: whatever happened to it, a source is the user's.
    if (sources.Find(output) >= 0) return RemovalDecision::IsSource;
    // Find gives back the index a file was added under, so 0 is a match too.
    if (otherOutputs.Find(output) >= 0) return RemovalDecision::IsOtherOutput;
    // An output of 500 bytes before and 0 now counts as written by the run.
    if (!ChangedSince(before, now)) return RemovalDecision::NotWrittenByRun;
    return RemovalDecision::Remove;
}

std::string LogRemovalLine(RemovalDecision verdict, bool removed, const std::string& path) {
    std::string line;
    switch (verdict) {
        case RemovalDecision::Remove:
            line = removed ? "Removed the incomplete output " : "The incomplete output could not be removed: ";
            break;
        case RemovalDecision::NotWrittenByRun: line = "Kept the output, which this run did not write: "; break;
        case RemovalDecision::IsSource: line = "Kept the output, which is a listed source: "; break;
        case RemovalDecision::IsOtherOutput: line = "Kept the output, which is another file's output: "; break;
        case RemovalDecision::NothingThere: return std::string();
    }
    return "    " + line + path + "\r\n";
}
