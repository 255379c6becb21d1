// One run's progress, log and results: the one object that knows each file's
// state. The run's workers feed it what they read and which processes ended,
// each for its lane (the interpreter whose pipes it reads; a run of one
// interpreter has lane 0 only), and record where the batch stands in the
// run's status after each; the main window asks it for each file's result
// once the run is over. Every call may come from any thread.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "base/Handles.h"
#include "supervision/BatchPlan.h"
#include "supervision/BatchProgress.h"
#include "supervision/ConvertedFile.h"
#include "supervision/OutputParser.h"
#include "supervision/OutputStamp.h"
#include "supervision/RunJournalWriter.h"
#include "supervision/RunLog.h"
#include "supervision/RunResults.h"

struct BatchOutcome {
    std::vector<std::pair<long, FileResult>> rows;  // list rows and what became of them
    RunTally tally;
    bool logWritten = false;
};

class BatchMonitor {
public:
    // Opens the log beside the script (replacing the last run's) and writes
    // its heading; notes each output as it is before the run, and, with a
    // journal, begins it.
    // `steps`: what is done with each file that is converted.
    explicit BatchMonitor(BatchPlan plan, std::unique_ptr<RunJournalWriter> journal = nullptr,
                          ConvertedFileSteps steps = {});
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
    void OnProcessEnded(std::size_t lane, const std::string& imagePath, bool exitCodeKnown, DWORD exitCode,
                        std::uint64_t errorBytesUnread);

    // Where the batch stands now.
    BatchProgressReport Progress();
    // The run is paused, or goes on: a pause does not count in the time left.
    void SetPaused(bool paused);
    // True once an encoder has ended with an exit code other than 0.
    bool SomeFileFailed();

    // Lines for the log, after its heading.
    void AddToLog(const std::string& text);

    // Once the run is over (every worker has ended, or Stop has taken the
    // run): judges each file's output, removes what the files that did not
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
        std::string startTime;
        std::string endTime;
        LogSection section;
    };
    struct EncoderExit {
        bool known;
        DWORD code;
        std::string time;
        std::uint64_t errorEnd;  // where its error output ends in the lane's error stream
    };

    struct ErrorStream {
        OutputLineStore lines;
        LogSection section;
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

    LogSection& CurrentSection(Lane& lane);
    static ErrorStream& ErrorOf(Lane& lane, std::size_t order);
    void StartFile(std::size_t lane, const std::string& echoedInput);
    void EndCurrentFile(std::size_t lane);
    void WritePreamble(std::size_t lane);
    void WriteEndedSections(bool all);
    void Write(const std::string& text);
    FileResult ResultOf(std::size_t file) const;
    std::optional<std::uint32_t> ExitCodeOf(std::size_t file) const;

    std::mutex mutex_;
    BatchPlan plan_;
    BatchProgress progress_;
    std::vector<FileRecord> files_;
    std::vector<Lane> lanes_;
    std::vector<std::size_t> endedUnwritten_;
    bool processesWatched_ = false;
    bool someFileFailed_ = false;
    bool finished_ = false;
    std::uint64_t runStart_ = 0;  // file time
    UniqueHandle log_;
    bool logWritten_ = false;
    std::vector<OutputStamp> before_;  // each file's output before the run
    std::unique_ptr<RunJournalWriter> journal_;
    ConvertedFileSteps steps_;
};
