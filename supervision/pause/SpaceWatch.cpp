#include "supervision/pause/SpaceWatch.h"

#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/FileChecks.h"
#include "base/PathParts.h"
#include "engine/OutputSpace.h"
#include "supervision/BatchMonitor.h"
#include "supervision/WorkerReference.h"

namespace {

constexpr DWORD kLookEveryMs = 1000;

// Waits for the next look: a second, or a file that starts; true once the run is over.
bool Ended(const EncoderRunState& run) {
    const HANDLE events[] = {run.stopEvent.get(), run.endEvent.get(), run.fileStartedEvent.get()};
    const DWORD woken = ::WaitForMultipleObjects(run.fileStartedEvent ? 3 : 2, events, FALSE, kLookEveryMs);
    return woken == WAIT_OBJECT_0 || woken == WAIT_OBJECT_0 + 1 || woken == WAIT_FAILED;
}

}  // namespace

DWORD WINAPI SpaceWatchThread(LPVOID param) {
    const std::shared_ptr<EncoderRunState> run = TakeWorkerReference(param).run;
    if (!run->batch || !run->status || !run->stopEvent || !run->endEvent) return 0;
    const OutputSizeLine line = CurrentOutputSizeLine();
    std::set<std::string> pausedFor;  // the outputs being written when the run was paused for room
    std::set<std::string> wentOn;     // the outputs the user resumed the run with
    while (!Ended(*run)) {
        const bool pauseHolds = run->status->PauseRequested() || run->status->IsPaused();
        if (!pausedFor.empty()) {
            if (pauseHolds) continue;
            // The user resumed: those files go on.
            wentOn.insert(pausedFor.begin(), pausedFor.end());
            pausedFor.clear();
            run->status->RecordDiskRoom();
        }
        if (pauseHolds) continue;  // a pause the user asked for: nothing is written meanwhile
        std::vector<OutputInProgress> outputs;
        std::map<std::string, std::string> folderOfDrive;  // where each drive's free space is asked
        const std::vector<PlannedFile> running = run->batch->RunningFiles();
        for (const PlannedFile& file : running) {
            if (file.output.empty()) continue;
            const std::uint64_t sourceBytes = FileByteCount(file.input, file.realPath);
            const std::string folder = FolderOf(file.output);
            const std::string drive = DriveOfFolder(folder);
            folderOfDrive.emplace(drive, folder);
            outputs.push_back({drive, EstimateOutputBytes(line, file.sourceSeconds, sourceBytes),
                               FileByteCount(file.output), wentOn.count(file.output) > 0});
        }
        const std::optional<Shortfall> shortfall =
            FindShortfall(outputs, [&](const std::string& drive) { return FreeBytesOfFolder(folderOfDrive[drive]); });
        if (!shortfall) continue;
        for (const PlannedFile& file : running) pausedFor.insert(file.output);
        run->status->RecordDiskFull(shortfall->drive, shortfall->freeBytes, shortfall->neededBytes);
    }
    return 0;
}
