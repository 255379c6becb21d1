// A run of this program folder that another window started (in this process
// or another): this window shows it as running, with what the run's status
// holds; its Stop ends it, and its Pause asks the run's own window to pause
// it. The run goes on after the window that started it has closed. The
// window that watches holds it, on its user interface thread.
#pragma once

#include <memory>
#include <optional>
#include <string>

class RunStatus;

class WatchedRun {
public:
    // When a run of the folder is going, watches it; none when none is going.
    static std::optional<WatchedRun> OfFolder();

    // What the run shows, for the window to show.
    std::shared_ptr<const RunStatus> Status() const { return status_; }

    // False once the run has no process left (between two runs of a batch,
    // the run that follows is watched in its place).
    bool IsGoing();

    // Ends the run's processes; its own window sees a stopped run and offers
    // no countdown.
    void Stop();

    // Asks the run's own window to pause the run or let it go on; that window
    // follows at once, and the status tells every window when it has.
    void Pause(bool paused);

private:
    WatchedRun(std::string jobName, std::shared_ptr<RunStatus> status);

    // The job goes by its name: a watching window that held it open would
    // keep the run going after the program that runs it had died.
    std::string jobName_;
    std::shared_ptr<RunStatus> status_;
};
