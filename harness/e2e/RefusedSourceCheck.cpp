// Test build of the program only: the output check also refuses every output
// of a source whose name begins with "refused", so the end-to-end test sees a
// file refused at both tries, which no real source does on demand.
#include <string>

#include "base/PathParts.h"
#include "supervision/BatchMonitor.h"

namespace {

const bool g_refusing = [] {
    ReplaceExtraOutputCheck([](const PlannedFile& file, FileVerdict& verdict) {
        if (FileNameOf(file.input).rfind("refused", 0) != 0) return;
        verdict.result = FileResult::Failed;
        verdict.reason = "refused by the test's check";
    });
    return true;
}();

}  // namespace
