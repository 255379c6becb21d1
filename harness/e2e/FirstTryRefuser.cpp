// Test build of the program only: the output check refuses each output the
// first time it judges it, as the stronger check refuses a frozen or short
// picture after a clean exit, and every time for a source whose name begins
// with "refused". So the end-to-end test sees second tries made, passing and
// failing, whatever today's result rule finds.
#include <set>
#include <string>

#include "base/PathParts.h"
#include "supervision/BatchMonitor.h"

namespace {

const bool g_refusing = [] {
    ReplaceExtraOutputCheck([](const PlannedFile& file, FileVerdict& verdict) {
        static std::set<std::string> judged;
        const bool always = FileNameOf(file.input).rfind("refused", 0) == 0;
        if (!judged.insert(file.output).second && !always) return;
        verdict.result = FileResult::Failed;
        verdict.reason = "refused by the test's check";
    });
    return true;
}();

}  // namespace
