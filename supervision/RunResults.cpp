/*
 * Decides what became of each file and puts the outcome of the run into words. JudgeOutput weighs
 * the encoder's exit code and the facts found at the output path, CountResult adds the result to a
 * RunTally, and BuildRunSummary turns that tally into lines of text. Nothing is kept between
 * calls: the caller owns the tally and fills it before asking for the summary.
 */
#include "supervision/RunResults.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "base/TextTemplate.h"

namespace {

constexpr std::size_t kNamesShown = 10;

// Cuts the list after kNamesShown: ten names are all shown, eleven give the first ten and ", ...".
std::wstring NameList(const std::vector<std::wstring>& names) {
    std::wstring list;
    for (std::size_t i = 0; i < names.size() && i < kNamesShown; ++i) list += (i > 0 ? L", " : L"") + names[i];
    if (names.size() > kNamesShown) list += L", ...";
    return list;
}

}  // namespace

bool DurationsAgree(int sourceSeconds, int outputSeconds) {
    // Whole seconds on both sides: a second is always allowed.
    const double allowed = std::max(sourceSeconds * 0.02, 1.0);
    // The allowance is a share of the source, so the arguments are not interchangeable: 3600 s
    // allows 72 s either way, 30 s allows 1 s instead of 0.6.
    return std::abs(outputSeconds - sourceSeconds) <= allowed;
}

FileResult JudgeOutput(int sourceSeconds, const OutputFacts& output, std::optional<std::uint32_t> exitCode) {
    if (exitCode && *exitCode != 0) return FileResult::Failed;
    if (!output.exists || output.size == 0 || !output.writtenDuringRun) return FileResult::Failed;
    // With either duration unknown there is nothing to compare; an output that passed the checks
    // above counts as converted.
    if (sourceSeconds <= 0 || output.seconds <= 0) return FileResult::Converted;
    return DurationsAgree(sourceSeconds, output.seconds) ? FileResult::Converted : FileResult::Failed;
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

void CountResult(RunTally& tally, FileResult result, const std::wstring& fileName, const std::wstring& reason) {
    switch (result) {
        case FileResult::Converted: ++tally.converted; break;
        case FileResult::Failed:
            ++tally.failed;
            // Name and reason are pushed together, so that one index means the same file in both
            // lists.
            tally.failedNames.push_back(fileName);
            tally.failedReasons.push_back(reason);
            break;
        case FileResult::Skipped: ++tally.skipped; break;
        case FileResult::NotConverted: ++tally.notConverted; break;
    }
}

std::wstring BuildRunSummary(const RunTally& tally, const std::wstring& logPath, bool logWritten,
                             const SummaryTexts& texts) {
    std::wstring summary = FillTextTemplate(
        texts.counts, {std::to_wstring(tally.converted), std::to_wstring(tally.failed), std::to_wstring(tally.skipped)});
    if (tally.notConverted > 0) {
        summary += L"\r\n" + FillTextTemplate(texts.notConverted, {std::to_wstring(tally.notConverted)});
    }
    // A single reason is enough to give each failed file its own line; without one, the names
    // share a line.
    const bool someReason = std::any_of(tally.failedReasons.begin(), tally.failedReasons.end(),
                                        [](const std::wstring& reason) { return !reason.empty(); });
    if (someReason) {
        for (std::size_t i = 0; i < tally.failedNames.size() && i < kNamesShown; ++i) {
            // Covers a reasons list shorter than the names; the string made here lives until the
            // end of this pass.
            const std::wstring& reason = i < tally.failedReasons.size() ? tally.failedReasons[i] : std::wstring();
            summary += L"\r\n" + (reason.empty() ? FillTextTemplate(texts.failedFiles, {tally.failedNames[i]})
                                                   : FillTextTemplate(texts.failedFile, {tally.failedNames[i], reason}));
        }
        if (tally.failedNames.size() > kNamesShown) summary += L"\r\n...";
    } else if (!tally.failedNames.empty()) {
        summary += L"\r\n" + FillTextTemplate(texts.failedFiles, {NameList(tally.failedNames)});
    }
    const std::pair<const std::vector<std::wstring>*, const std::wstring*> keptSources[] = {
        {&tally.keptNoRecycleBin, &texts.noRecycleBin},
        {&tally.keptNotMoved, &texts.notRecycled},
    };
    for (const auto& [names, text] : keptSources) {
        if (!names->empty()) summary += L"\r\n" + FillTextTemplate(*text, {NameList(*names)});
    }
    if (tally.outputsUnchecked) summary += L"\r\n" + texts.unchecked;
    summary += L"\r\n" + FillTextTemplate(logWritten ? texts.log : texts.noLog, {logPath});
    return summary;
}
