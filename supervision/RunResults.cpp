#include "supervision/RunResults.h"

#include <algorithm>
#include <cstdlib>

#include "base/TextTemplate.h"

namespace {

constexpr std::size_t kNamesShown = 10;

}  // namespace

FileResult JudgeOutput(int sourceSeconds, const OutputFacts& output) {
    if (!output.exists || output.size == 0 || !output.writtenDuringRun) return FileResult::Failed;
    if (sourceSeconds <= 0 || output.seconds <= 0) return FileResult::Converted;
    // Whole seconds on both sides: a second is always allowed.
    const double allowed = std::max(sourceSeconds * 0.02, 1.0);
    return std::abs(output.seconds - sourceSeconds) <= allowed ? FileResult::Converted : FileResult::Failed;
}

const char* ResultWord(FileResult result) {
    switch (result) {
        case FileResult::Converted: return "converted";
        case FileResult::Failed: return "failed";
        case FileResult::Skipped: return "skipped";
        case FileResult::NotConverted: return "not converted";
    }
    return "";
}

std::wstring BuildRunSummary(const RunTally& tally, const std::wstring& logPath, bool logWritten,
                             const SummaryTexts& texts) {
    std::wstring summary = FillTextTemplate(
        texts.counts, {std::to_wstring(tally.converted), std::to_wstring(tally.failed), std::to_wstring(tally.skipped)});
    if (tally.notConverted > 0) {
        summary += L"\r\n" + FillTextTemplate(texts.notConverted, {std::to_wstring(tally.notConverted)});
    }
    if (!tally.failedNames.empty()) {
        std::wstring names;
        for (std::size_t i = 0; i < tally.failedNames.size() && i < kNamesShown; ++i) {
            names += (i > 0 ? L", " : L"") + tally.failedNames[i];
        }
        if (tally.failedNames.size() > kNamesShown) names += L", ...";
        summary += L"\r\n" + FillTextTemplate(texts.failedFiles, {names});
    }
    summary += L"\r\n" + FillTextTemplate(logWritten ? texts.log : texts.noLog, {logPath});
    return summary;
}
