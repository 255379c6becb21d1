// The main window: the file list, the output folder and mark, the command
// buttons, and the dispatch of every command to the part that carries it out.
//   shell/VexiVideoDlg.cpp           initialisation, dispatch table, closing, folder browser, help, about
//   shell/ConversionHandlers.cpp     Start, Generate command line, Run command line, Stop, Pause
//   shell/BatchHandlers.cpp          a run shown, its end, results, summary and messages
//   shell/GivenFilesHandlers.cpp     Add folder, files handed over by the command line, the kept list
//   shell/ResumeHandlers.cpp         at start, finishing a run that did not end
//   shell/WatchHandlers.cpp          the watched folder: its files taken and converted, its state shown
//   shell/FollowingRunHandlers.cpp   rows added during a run, and the run that follows it
// The file list itself is a component of media/; the engine writes the script
// and the supervision runs it. The window alone shows a run (CRunDisplay).
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dialogkit/Dialog.h"
#include "engine/ConvertScript.h"
#include "base/Handles.h"
#include "media/FileList.h"
#include "media/FolderWatch.h"
#include "shell/RunDisplay.h"
#include "shell/VexiShutDownDlg.h"
#include "supervision/BatchMonitor.h"
#include "supervision/BatchPlan.h"
#include "supervision/EncoderRun.h"
#include "supervision/FolderRun.h"
#include "supervision/RunResults.h"
#include "supervision/WatchedRun.h"

class FolderStartLock;
class FolderWindowLock;
struct ResumedRows;
struct RunJournal;

// Where a run writes: the output folder (empty: beside each source) and the mark.
struct OutputTarget {
    std::string folder;
    std::string mark;
};

class CVexiVideoDlg : public CDialog {
public:
    CVexiVideoDlg();
    ~CVexiVideoDlg() override;

    // The files the next run converts, with the list view that shows them.
    CFileList m_fileList;

    // Files and folders the command line gave, listed once the window is up;
    // `lock` is released once this window can be found by later copies.
    void SetStartupArguments(std::vector<std::wstring> arguments, FolderWindowLock* lock);

    // Once the window has closed: its run, when one goes on, for the program to follow to its end.
    EncoderRun TakeRun() { return std::move(m_run); }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    // shell/VexiVideoDlg.cpp
    // Close, the close box, Alt+F4: while the window's own run goes, asks
    // whether to stop it, let it finish in the background, or stay.
    void OnClose();
    // The window goes; the process stays until its run has ended.
    void CloseInBackground();
    // The closing steps: the list kept, the run let go on, the settings saved, the window ended.
    void FinishClosing();
    void OnAbout();
    void OnAdvancedSettings();
    void OnBrowseOutputFolder();
    void OnHelp();
    void OnSaveSettings();
    bool OnSysCommand(WPARAM wParam, LPARAM lParam, LRESULT& result);
    bool OnCloseRequest(WPARAM wParam, LPARAM lParam, LRESULT& result);
    bool OnDestroy(WPARAM wParam, LPARAM lParam, LRESULT& result);
    bool OnPaint(WPARAM wParam, LPARAM lParam, LRESULT& result);
    bool OnQueryDragIcon(WPARAM wParam, LPARAM lParam, LRESULT& result);

    void OnAddFiles();
    void OnDeleteFiles();
    // The list's keys: Delete, Ctrl+A.
    bool OnListKey(WPARAM wParam, LPARAM lParam, LRESULT& result);
    // A row's tooltip: its file's whole path.
    bool OnListTip(WPARAM wParam, LPARAM lParam, LRESULT& result);
    void OnClearFiles();
    bool OnDropFiles(WPARAM wParam, LPARAM lParam, LRESULT& result);

    // shell/GivenFilesHandlers.cpp
    void OnAddFolder();
    void OnSubfoldersChoice();
    // Files handed over by another copy of the program, taken once this window is free.
    bool OnCopyData(WPARAM wParam, LPARAM lParam, LRESULT& result);
    bool OnTakeGiven(WPARAM wParam, LPARAM lParam, LRESULT& result);
    bool OnGivenTimer(WPARAM wParam, LPARAM lParam, LRESULT& result);
    // The list kept from the last time, the remembered choice, the command line's files.
    void StartFileList();

    // shell/WatchHandlers.cpp
    // Watches the folder the settings name (or none), if this window is the folder's one to watch.
    void StartFolderWatch();
    bool OnWatchChanged(WPARAM wParam, LPARAM lParam, LRESULT& result);
    bool OnWatchTimer(WPARAM wParam, LPARAM lParam, LRESULT& result);
    // The files the watch found, into the list and converted, once no run goes and no dialog is open.
    void TakeWatchedFiles();
    void ShowWatchState();

    // shell/ConversionHandlers.cpp
    // True, after saying why, when a run of the program folder is going (or
    // another window holds `lock`, starting one); this window then shows that run.
    bool RefuseWhileFolderRunGoes(const FolderStartLock& lock);
    void OnStart();
    OutputTarget BoxTarget() const;
    // The script of the list with the folder and mark of `target`, row by
    // row: what VexiConvert.bat is to hold once its rows are settled.
    ConvertScript MakeConvertScript(const OutputTarget& target);
    // Writes VexiConvert.bat once, just before it runs or opens; false, having said so, when it could not be written.
    bool WriteConvertScript(const ConvertScript& script);
    // Start's checks of the output folder: a missing one is made when the user
    // agrees; false, having said why, when nothing may run.
    bool CheckOutputFolder(const std::string& folder);
    void OnGenerateCommandLine();
    void OnRunCommandLine();
    void OnStop();
    void OnPause();

    // shell/BatchHandlers.cpp
    void ShowMessage(int textId, const std::string& value, UINT icon);
    void ShowEncoderMissing(const std::string& scriptPath);
    void ShowScriptNotWritten(const std::string& scriptPath);
    struct ExistingOutputsFound {
        std::vector<std::size_t> completeRows;
        std::vector<std::string> complete;
        std::vector<std::string> incomplete;
    };
    ExistingOutputsFound FindListedOutputs(const BatchPlan& plan);
    // The rows' outputs are kept and the rows skipped, in the script and in its plan.
    void KeepOutputsOfRows(ConvertScript& script, BatchPlan& plan, const std::vector<std::size_t>& rows);
    // False when the user chose to start nothing. The rows the answer leaves
    // out leave the script and its plan.
    bool AskAboutExistingOutputs(ConvertScript& script, BatchPlan& plan);
    bool AskAboutOutputSpace(ConvertScript& script, BatchPlan& plan);
    // Unattended: complete outputs are kept and their rows skipped.
    void KeepCompleteOutputs(ConvertScript& script, BatchPlan& plan);
    // Start for the files the watched folder gave: without a question that would wait for an answer.
    void StartWatchedRun();
    // Runs the plan's script with a batch that follows it. Start's plan may
    // go in several lanes, each running a script of rows of `script`, the
    // script the plan was made of and that was written; without it (Run
    // command line) the script runs as it stands.
    // `resumed`: what an interrupted run that this one finishes ended.
    // `target`: the folder and mark Start's script was written with, kept in the journal.
    void StartBatch(BatchPlan plan, const ConvertScript* script = nullptr, const ResumedRows* resumed = nullptr,
                    const OutputTarget* target = nullptr);
    // Shows a run of the program folder that another window started, as running.
    void WatchRunOfFolder();
    // The run is over: results into the list, the caption back, the summary kept for ShowPendingSummary.
    void EndBatch(bool stoppedByUser);
    void ShowPendingSummary();
    void ShowResult(long row, const FileVerdict& verdict);
    // The converting rows of the window's own run, marked, with their progress.
    void ShowConvertingRows();
    void OnStopAfterCurrentFile();
    bool OnRunTimer(WPARAM wParam, LPARAM lParam, LRESULT& result);
    bool OnRunChanged(WPARAM wParam, LPARAM lParam, LRESULT& result);
    bool OnRunEnded(WPARAM wParam, LPARAM lParam, LRESULT& result);
    bool OnCountdownEnded(WPARAM wParam, LPARAM lParam, LRESULT& result);

    // shell/ResumeHandlers.cpp
    // Once at start: the folder's last run did not end; asks whether to convert the rest.
    bool OnOfferResume(WPARAM wParam, LPARAM lParam, LRESULT& result);
    void PostOfferResume();
    bool OnKeptListNotSaved(WPARAM wParam, LPARAM lParam, LRESULT& result);
    void TellJournalNotSaved();
    void TellDiskFull();
    // Yes: the list as that run had it, the rows that ended with their results, the rest converted.
    void ResumeRun(const std::string& journalPath, RunJournal& journal);

    // shell/FollowingRunHandlers.cpp
    // Rows just added while this window's own run goes wait for a run that
    // follows it: their result cell says so, and the batch counts and journals them.
    void NoteAddedRows();
    // The run ended by itself with `outcome`: a run follows it, started as
    // Start starts one, when the batch has more to do. False when nothing
    // follows (or it could not start): the batch ends.
    bool StartFollowingRun(const BatchOutcome& outcome);

    static const MessageEntry<CVexiVideoDlg> kMessageMap[];
    HICON m_hIcon = nullptr;
    EncoderRun m_run;  // the window's own run, with its batch (going, or ended and not yet shown)
    std::optional<WatchedRun> m_watchedRun;  // a run of the folder that another window started, while shown
    std::optional<std::string> m_runOutputFolder;  // where Start's run writes ("": beside each source)
    std::vector<long> m_convertingRows;     // rows shown as converting
    bool m_closingInBackground = false;     // hidden, ending once its run has
    std::string m_fontNote;                 // for the log: the font the script's subtitles use instead
    CRunDisplay m_runDisplay;
    CShutDownOffer m_shutDownOffer;
    std::wstring m_pendingSummary;
    bool m_pendingSummaryFailed = false;
    bool m_journalNotSavedTold = false;  // this run's journal could not be written, and the user knows
    std::vector<std::pair<long, FileVerdict>> m_carriedResults;  // rows a resumed or following run took over as they ended
    std::optional<BatchOutcome> m_endedRun;  // judged at the run's end, for the batch's end when no run follows
    bool m_batchCanFollow = false;           // Start's batch; a chosen script runs as it stands
    std::size_t m_batchRows = 0;             // list rows that the batch's runs took
    std::size_t m_notedRows = 0;             // with the rows added meanwhile, told to the batch
    std::vector<std::size_t> m_triedAgain;   // rows that had their second try in this batch
    std::optional<OutputTarget> m_batchTarget;  // where Start's batch writes, for the runs that follow
    std::optional<FolderBatchMark> m_batchMark;  // held while Start's batch may have a run to follow
    std::vector<std::wstring> m_givenPaths;  // given, not yet taken
    AddRefusals m_startRefusals;             // what the kept list could not bring back
    FolderWindowLock* m_windowLock = nullptr;
    CFolderWatch m_folderWatch;
    UniqueHandle m_watchLock;               // open in the one window of the program folder that watches
    std::vector<ReadyFile> m_watchWaiting;  // found ready, not yet taken
    bool m_watchOutputInside = false;       // the outputs would land in the watched tree: files wait
    bool m_watchStartedRun = false;         // the run going was started for watched files
};
