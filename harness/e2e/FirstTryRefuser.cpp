// Test build of the program only: the output check refuses each file's first
// try that the result rule took, as the stronger check refuses a frozen or
// short picture after a clean exit, and every try of a source whose name
// begins with "refused". So the end-to-end test sees second tries made,
// passing and failing, whatever today's result rule finds.
#include <string>

#include "base/PathParts.h"
#include "supervision/BatchMonitor.h"

namespace {

const bool g_refusing = [] {
    ReplaceExtraOutputCheck([](const PlannedFile& file, FileVerdict& verdict) {
        const bool always = FileNameOf(file.input).rfind("refused", 0) == 0;
        if (file.secondTry && !always) return;
        verdict.result = FileResult::Failed;
        verdict.reason = "refused by the test's check";
    });
    return true;
}();

}  // namespace
