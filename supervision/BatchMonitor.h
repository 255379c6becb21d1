// One run's progress, log and results. The run's workers feed it what they
// read and which processes ended; the main window asks it where the batch
// stands once a second, and for each file's result once the run is over.
// Every call may come from any thread.
#pragma once

#include <windows.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "base/Handles.h"
#include "supervision/BatchPlan.h"
#include "supervision/BatchProgress.h"
#include "supervision/OutputParser.h"
#include "supervision/RunLog.h"
#include "supervision/RunResults.h"

struct BatchOutcome {
    std::vector<std::pair<long, FileResult>> rows;  // list rows and what became of them
    RunTally tally;
    bool logWritten = false;
};

class BatchMonitor {
public:
    // Opens the log beside the script (replacing the last run's) and writes its heading.
    explicit BatchMonitor(BatchPlan plan);
    BatchMonitor(const BatchMonitor&) = delete;
    BatchMonitor& operator=(const BatchMonitor&) = delete;

    const BatchPlan& Plan() const { return plan_; }

    // The output reader: the lines of one read, in order. An echoed encoder
    // line starts the next file, and ends the one before it.
    void OnOutputLines(const std::vector<std::string>& lines);
    // The error drain: bytes as read.
    void OnErrorBytes(const char* bytes, std::size_t size);
    // The process watch: the runner tells that it reports, then each process
    // of the run that ended. The k-th encoder to end ran the k-th file started.
    // `errorBytesUnread`: what the error pipe held when it ended, so that its
    // error output, read later, still goes to its own file.
    void OnProcessesWatched();
    void OnProcessEnded(const std::string& imagePath, bool exitCodeKnown, DWORD exitCode,
                        std::uint64_t errorBytesUnread);

    // Where the batch stands now.
    BatchProgressReport Progress();
    // True once an encoder has ended with an exit code other than 0.
    bool SomeFileFailed();

    // Once the run is over (every worker has ended, or Stop has taken the
    // run): judges each file's output, finishes the log and closes it. Called once.
    BatchOutcome Finish(bool stoppedByUser);

private:
    enum class State { Waiting, Running, Ended };
    struct FileRecord {
        State state = State::Waiting;
        std::size_t order = 0;  // the how-manieth file started
        std::string startTime;
        std::string endTime;
        LogSection section;
    };
    struct EncoderExit {
        bool known;
        DWORD code;
        std::string time;
        std::uint64_t errorEnd;  // where its error output ends in the error stream
    };

    struct ErrorStream {
        OutputLineStore lines;
        LogSection section;
    };

    LogSection& CurrentSection();
    ErrorStream& ErrorOf(std::size_t order);
    void StartFile(const std::string& echoedInput);
    void EndCurrentFile();
    void WriteEndedSections(bool all);
    void Write(const std::string& text);
    FileResult ResultOf(std::size_t file, bool stoppedByUser, long interrupted) const;

    std::mutex mutex_;
    BatchPlan plan_;
    BatchProgress progress_;
    std::vector<FileRecord> files_;
    std::vector<std::size_t> startOrder_;  // file indexes in the order they started
    std::vector<EncoderExit> exits_;       // in the order the encoders ended
    std::vector<std::size_t> endedUnwritten_;
    long current_ = -1;
    std::size_t nextToStart_ = 0;
    bool processesWatched_ = false;
    bool someFileFailed_ = false;
    bool finished_ = false;
    LogSection preamble_;  // what the interpreter printed before the first file
    bool preambleWritten_ = false;
    // The error stream is read apart from the output, and later: its bytes go
    // to the encoder that wrote them, by where they stand in the stream.
    std::uint64_t errorReceived_ = 0;
    std::vector<ErrorStream> errorStreams_;  // by the order the files started
    FILETIME runStart_{};
    UniqueHandle log_;
    bool logWritten_ = false;
};
