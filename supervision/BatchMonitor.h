// One run's progress, log and results: the one object that knows each file's
// state. The run's workers feed it what they read and which processes ended,
// each for its lane (the interpreter whose pipes it reads; a run of one
// interpreter has lane 0 only), and it records where the batch stands into
// the run's status after each; the main window asks it for each file's result
// once the run is over. Every call may come from any thread. No Win32 here:
// it asks the system through the BatchMonitorSystem it is given.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "supervision/BatchMonitorSystem.h"
#include "supervision/BatchPlan.h"
#include "supervision/BatchProgress.h"
#include "supervision/OutputParser.h"
#include "supervision/RunLog.h"
#include "supervision/RunResults.h"
#include "supervision/journal/RunJournalSink.h"
#include "supervision/outputs/ConvertedFile.h"
#include "supervision/outputs/OutputStamp.h"

struct BatchOutcome {
    std::vector<std::pair<long, FileVerdict>> rows;  // list rows and what became of them
    std::vector<std::string> logReasons;             // beside each row: why it failed, in the log's words
    RunTally tally;
    bool logWritten = false;
};

// Test builds of the program only: a check after the result rule's, which may
// refuse an output the rule took. Nothing is checked so in the program itself.
using ExtraOutputCheck = std::function<void(const PlannedFile& file, FileVerdict& verdict)>;
void ReplaceExtraOutputCheck(ExtraOutputCheck check);

class BatchMonitor {
public:
    // Opens the log beside the script (replacing the last run's, or, for a
    // run that follows another of its batch, after what that one wrote) and
    // writes its heading; notes each output as it is before the run, and,
    // with a journal, begins it. `steps`: what is done with each file that is
    // converted; `system`: the log file, the clock and the files it works with.
    explicit BatchMonitor(BatchPlan plan, std::unique_ptr<RunJournalSink> journal = nullptr,
                          bool continuesLog = false, ConvertedFileSteps steps = {},
                          std::unique_ptr<BatchMonitorSystem> system = WindowsMonitorSystem());
    ~BatchMonitor();
    BatchMonitor(const BatchMonitor&) = delete;
    BatchMonitor& operator=(const BatchMonitor&) = delete;

    const BatchPlan& Plan() const { return plan_; }

    // A lane's output reader: the lines of one read, in order. An echoed
    // encoder line starts the lane's next file, and ends the one before it.
    void OnOutputLines(std::size_t lane, const std::vector<OutputLine>& lines);
    // A lane's error drain: bytes as read.
    void OnErrorBytes(std::size_t lane, const char* bytes, std::size_t size);
    // The process watch: the runner tells that it reports, then each process
    // of the run that ended, with the lane whose interpreter started it. The
    // k-th encoder of a lane to end ran the k-th file the lane started.
    // `errorBytesUnread`: what the lane's error pipe held when it ended, so
    // that its error output, read later, still goes to its own file.
    void OnProcessesWatched();
    // The run's processes have started, in the job of that name.
    void OnRunStarted(const std::string& jobName);
    void OnProcessEnded(std::size_t lane, const std::string& imagePath, bool exitCodeKnown, std::uint32_t exitCode,
                        std::uint64_t errorBytesUnread);

    // Records where the batch stands into `sink` now, and again after each
    // lane's lines, each process that ended and each pause or going on, for
    // as long as its owner (the run) keeps it.
    void RecordProgressInto(const std::shared_ptr<BatchProgressSink>& sink);
    // The batch is more than this run: files that earlier runs of it ended
    // (by probed duration, 0 when unknown) count as done, rows added to the
    // list meanwhile (their inputs and durations) as waiting, in the progress;
    // the journal keeps the waiting rows, so that a resume converts them too.
    void CountEarlierFiles(const std::vector<int>& durations);
    void AddWaitingRows(const std::vector<std::string>& inputs, const std::vector<int>& durations);
    // The run is paused, or goes on: a pause does not count in the time left.
    void SetPaused(bool paused);
    // True once an encoder has ended with an exit code other than 0.
    bool SomeFileFailed();
    // The files being converted now.
    std::vector<PlannedFile> RunningFiles();
    // The journal's path while its latest write has failed; empty otherwise.
    std::string JournalNotSaved();

    // The files being converted now, by list row, with how far each is (0 to
    // 99 %, from the encoder's position in its probed duration).
    struct ConvertingFile {
        long row;
        int percent;
    };
    std::vector<ConvertingFile> ConvertingFiles();

    // Lines for the log, after its heading.
    void AddToLog(const std::string& text);

    // Once the run is over (every worker has ended, or Stop has taken the
    // run): takes each file's verdict (given when its encoder ended; a file
    // whose end was never seen is judged now), removes what the files that did not
    // finish left behind, finishes the log and closes it, and closes the
    // journal. Called once.
    BatchOutcome Finish(bool stoppedByUser);

private:
    enum class State { Waiting, Running, Ended };
    struct FileRecord {
        State state = State::Waiting;
        std::size_t lane = 0;
        std::size_t order = 0;  // the how-manieth file its lane started
        bool interrupted = false;  // still being converted when Stop came
        int percent = 0;
        std::string startTime;
        std::string endTime;
        LogSection section;
        // Given when its encoder ended: a drive pulled later changes nothing.
        std::optional<FileVerdict> verdict;
        std::string logReason;         // the reason in the log's words
        double checkMs = -1;           // how long the check of its output took; -1 before it
        bool awaitsErrorLine = false;  // its reason is its encoder's last error line, not read yet
    };
    struct EncoderExit {
        bool known;
        std::uint32_t code;
        std::string time;
        std::uint64_t errorEnd;  // where its error output ends in the lane's error stream
    };

    struct ErrorStream {
        OutputLineStore lines;
        LogSection section;
        std::string lastLine;  // the last line that is not empty
    };

    // One interpreter's files, and what is known of its output and its encoders.
    struct Lane {
        std::vector<std::size_t> files;  // in the order the lane converts them
        std::size_t nextToStart = 0;     // position in `files`
        long current = -1;
        std::size_t started = 0;
        std::vector<EncoderExit> exits;  // in the order its encoders ended
        LogSection preamble;             // what the interpreter printed before its first file
        bool preambleWritten = false;
        // The error stream is read apart from the output, and later: its bytes
        // go to the encoder that wrote them, by where they stand in the stream.
        std::uint64_t errorReceived = 0;
        std::vector<ErrorStream> errorStreams;  // by the order the files started
    };

    void TakeOutputLines(std::size_t lane, const std::vector<OutputLine>& lines);
    void TakeEncoderExit(std::size_t lane, bool exitCodeKnown, std::uint32_t exitCode, std::uint64_t errorBytesUnread);
    LogSection& CurrentSection(Lane& lane);
    static ErrorStream& ErrorOf(Lane& lane, std::size_t order);
    void StartFile(std::size_t lane, const std::string& echoedInput);
    void EndCurrentFile(std::size_t lane);
    void WritePreamble(std::size_t lane);
    void WriteEndedSections(bool all);
    void Write(const std::string& text);
    std::string LocalTimeText(bool withDate);
    void RecordProgress();
    void Judge(std::size_t file);
    void RecordEncoderEnd(std::size_t file);
    void TakeErrorLine(std::size_t file, const std::string& lastLine);
    FileVerdict VerdictOf(std::size_t file);
    std::optional<std::uint32_t> ExitCodeOf(std::size_t file) const;

    std::mutex mutex_;
    std::unique_ptr<BatchMonitorSystem> system_;
    BatchPlan plan_;
    BatchProgress progress_;
    std::vector<FileRecord> files_;
    std::vector<Lane> lanes_;
    std::vector<std::size_t> endedUnwritten_;
    bool processesWatched_ = false;
    bool someFileFailed_ = false;
    bool finished_ = false;
    std::uint64_t runStart_ = 0;  // file time
    bool logOpen_ = false;
    bool logWritten_ = false;
    std::vector<OutputStamp> before_;  // each file's output before the run
    std::vector<OutputStamp> sourcesBefore_;  // each file's source when the run started
    bool outputsUnchecked_ = false;  // the media library was not there for some output
    std::unique_ptr<RunJournalSink> journal_;
    ConvertedFileSteps steps_;
    std::weak_ptr<BatchProgressSink> progressSink_;
};
