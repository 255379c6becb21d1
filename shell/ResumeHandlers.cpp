// The main window's side of a run of the program folder that did not end
// (the program or the computer stopped in its middle): asked once at start
// whether to convert the remaining files; Yes brings back that run's list
// with the results of the rows that ended, removes what the unfinished row
// left, and converts the rest at once.
#include <string>
#include <vector>

#include "base/AnsiPath.h"
#include "base/FileChecks.h"
#include "base/LocalText.h"
#include "base/TextTemplate.h"
#include "engine/ConvertScript.h"
#include "engine/ConvertScriptWriter.h"
#include "resources/resource.h"
#include "shell/UserMessages.h"
#include "shell/VexiVideoDlg.h"
#include "supervision/FolderRun.h"
#include "supervision/journal/InterruptedRun.h"
#include "supervision/journal/RunJournalFile.h"

namespace {

bool AskToResume(HWND owner, const JournalPosition& position) {
    const std::string question = FillTextTemplate(LoadLocalText(IDS_RESUME_QUESTION),
                                                  {std::to_string(position.fileNumber), std::to_string(position.fileCount)});
    wchar_t caption[256] = L"";
    ::GetWindowTextW(owner, caption, 256);
    return ::MessageBoxW(owner, AnsiToWide(question).c_str(), caption, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

}  // namespace

bool CVexiVideoDlg::OnOfferResume(WPARAM, LPARAM, LRESULT&) {
    const std::string journalPath = RunJournalPath();
    RunJournal journal;
    // A run this window shows is going, not interrupted.
    if (m_watchedRun || !FindInterruptedRun(journalPath, journal)) return true;
    // A chosen script's run is the user's own script; a run whose files had
    // all ended only missed its end. Neither is asked about.
    const JournalPosition position = PositionOf(journal);
    if (!journal.resumable || !position.AnyLeft()) {
        CloseInterruptedRun(journalPath, journal);
        return true;
    }
    // Asked in one window of the folder only.
    if (!ClaimInterruptedRun(journalPath, journal)) return true;
    if (AskToResume(GetSafeHwnd(), position)) {
        ResumeRun(journalPath, journal);
    } else {
        DropInterruptedRun(journalPath, journal);
    }
    return true;
}

void CVexiVideoDlg::ResumeRun(const std::string& journalPath, RunJournal& journal) {
    ConvertScript script;
    {
        const FolderStartLock lock;
        if (RefuseWhileFolderRunGoes(lock)) return;
        // The interrupted run's rows replace the list brought back at start, and are kept as the list.
        m_fileList.RemoveAll();
        for (const JournalFile& file : journal.files) m_fileList.AddOneFile(file.input);
        // Its rows are no longer one to one with the list (a file the list cannot take): nothing is resumed.
        if (m_fileList.Entries().size() != journal.files.size()) return CloseInterruptedRun(journalPath, journal);
        const ResumedRows resumed = ResumeInterruptedRun(journalPath, journal);
        for (const auto& [row, result] : resumed.results) ShowResult(row, result);

        const std::string scriptPath = ConvertScriptPath();
        // The rest goes where the run wrote, whatever the boxes show now.
        const OutputTarget target = journal.targetKnown ? OutputTarget{journal.outputFolder, journal.mark} : BoxTarget();
        script = MakeConvertScript(target);
        std::vector<std::size_t> ended;
        for (const auto& result : resumed.results) ended.push_back(static_cast<std::size_t>(result.first));
        LeaveOutEndedRows(script, ended);
        // A row cut off in its second try is converted by its second-try line again, and gets no third.
        MakeSecondTries(script, resumed.secondTries);
        if (!FileExists(EncoderBeside(scriptPath))) return ShowEncoderMissing(scriptPath);
        BatchPlan plan = PlanListedRows(scriptPath, script, m_fileList.Entries());
        // Not started now, the run stays interrupted: the next start asks again.
        if (!AskAboutOutputSpace(script, plan)) return;
        if (!WriteConvertScript(script)) return;
        StartBatch(std::move(plan), &script, &resumed, &target);
    }
    const std::vector<SkippedRow> skipped = ClashingRows(script);
    if (!skipped.empty()) ShowSkippedRows(GetSafeHwnd(), skipped, m_fileList.Entries());
}
