// How far a whole batch is and how long it has left, from the probed duration
// of each file and the encoder's position in the file it converts. Told which
// file started, moved or ended, it serves one interpreter as well as several
// running side by side. No Win32 here.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct BatchProgressReport {
    int percent = 0;       // 0 to 100, never lower than before; 100 once every file has ended
    int secondsLeft = -1;  // -1 while no steady rate is known yet
    int fileNumber = 0;    // the files started so far: the one converting is the last of them
    int fileCount = 0;
};

// Where a run's progress is recorded each time it changes (the run's status).
class BatchProgressSink {
public:
    virtual ~BatchProgressSink() = default;
    virtual void RecordProgress(const BatchProgressReport& progress, bool someFileFailed) = 0;
};

class BatchProgress {
public:
    // Each file's probed duration in whole seconds (0 when unknown), in the
    // order the files run. A file of unknown duration weighs the average of
    // the known ones; when none is known every file weighs the same.
    explicit BatchProgress(const std::vector<int>& durations);

    // More files of the same batch, after those it was made with: ended ones
    // (done in an earlier run: they count as done, not in the pace) or
    // waiting ones. Weighed as those it was made with.
    void AddFiles(const std::vector<int>& durations, bool ended);

    void FileStarted(std::size_t file);
    // The encoder's position in `file`, in seconds of the source.
    void FilePosition(std::size_t file, double seconds);
    // Converted or not, the file is behind the batch now.
    void FileEnded(std::size_t file);

    // The run is held still from `nowSeconds` until Resume: that time is not
    // the batch's, and meanwhile the time left stays as it was.
    void Pause(double nowSeconds);
    void Resume(double nowSeconds);

    // The batch at `nowSeconds` of a steady clock; the first call starts the clock.
    BatchProgressReport Report(double nowSeconds);

private:
    enum class State { Waiting, Running, Ended };
    struct File {
        double weight = 1;
        double assumedSeconds = 0;  // what a position is measured against; 0: positions tell nothing
        double done = 0;            // 0 to 1
        State state = State::Waiting;
    };

    double DoneWeight() const;

    std::vector<File> files_;
    double totalWeight_ = 0;
    bool weighByCount_ = false;
    double averageSeconds_ = 1;  // what a file of unknown duration weighs
    int started_ = 0;
    // Weight done by the encoder's own pace: what a file skips when it ends
    // early (a failure) says nothing about how fast the rest will go.
    double paced_ = 0;
    double startTime_ = -1;
    double pausedSince_ = -1;   // while paused
    double pausedSeconds_ = 0;  // of the pauses that have ended
    int secondsLeftAtPause_ = -1;
    int shownPercent_ = 0;
};

// The encoder's position, in seconds, in a status line "Pos:  12.3s  307f ...";
// a negative number when the line tells none.
double ReadStatusPosition(const std::string& statusLine);

// The texts of the caption: the time left, with "%1" for hours and "%2" (or
// "%1") for minutes, and the word for a paused run.
struct CaptionTexts {
    std::string minutes;  // "%1 min left"
    std::string hours;    // "%1 h %2 min left"
    std::string paused;   // "Paused"
};

// "<title> - 3/16 - 42% - 2 min left", or while paused "<title> - Paused -
// 3/16 - 42% - 2 min left"; the time left is left out while unknown and once
// the batch is done.
std::string FormatProgressCaption(const std::string& title, const BatchProgressReport& report,
                                  const CaptionTexts& texts, bool paused = false);
