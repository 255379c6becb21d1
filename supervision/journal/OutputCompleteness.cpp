/*
 * A missing or empty output is never complete; two known durations decide alone, and `endedWell`
 * counts only otherwise.
 */
#include "supervision/journal/OutputCompleteness.h"

#include "supervision/RunResults.h"

bool IsOutputComplete(int sourceSeconds, int outputSeconds, const OutputStamp& output, bool endedWell) {
    if (!output.exists || output.size == 0) return false;
    if (sourceSeconds > 0 && outputSeconds > 0) return DurationsAgree(sourceSeconds, outputSeconds);
    return endedWell;
}
