#include "supervision/SpaceWatch.h"

#include <set>
#include <string>
#include <vector>

#include "base/PathParts.h"
#include "engine/OutputSpace.h"
#include "supervision/BatchMonitor.h"
#include "supervision/WorkerReference.h"

namespace {

constexpr DWORD kLookEveryMs = 1000;

std::uint64_t BytesOf(const std::string& path, const std::wstring& realPath = {}) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    const BOOL read = realPath.empty() ? ::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)
                                       : ::GetFileAttributesExW(realPath.c_str(), GetFileExInfoStandard, &data);
    if (!read) return 0;
    return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// A folder whose free space cannot be read (a drive pulled) is not judged
// here: the file's end tells what became of it.
std::uint64_t FreeBytesOf(const std::string& folder) {
    ULARGE_INTEGER free{};
    if (!::GetDiskFreeSpaceExA(folder.c_str(), &free, nullptr, nullptr)) return ~std::uint64_t{0};
    return free.QuadPart;
}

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
        const bool pauseHolds = run->status->PauseRequested() || run->status->Read().paused;
        if (!pausedFor.empty()) {
            if (pauseHolds) continue;
            // The user resumed: those files go on.
            wentOn.insert(pausedFor.begin(), pausedFor.end());
            pausedFor.clear();
            run->status->RecordDiskRoom();
        }
        if (pauseHolds) continue;  // a pause the user asked for: nothing is written meanwhile
        std::vector<OutputInProgress> outputs;
        const std::vector<PlannedFile> running = run->batch->RunningFiles();
        for (const PlannedFile& file : running) {
            if (file.output.empty()) continue;
            outputs.push_back({FolderOf(file.output),
                               EstimateOutputBytes(line, file.sourceSeconds, BytesOf(file.input, file.realPath)),
                               BytesOf(file.output), wentOn.count(file.output) > 0});
        }
        const std::optional<Shortfall> shortfall = FindShortfall(outputs, FreeBytesOf);
        if (!shortfall) continue;
        for (const PlannedFile& file : running) pausedFor.insert(file.output);
        run->status->RecordDiskFull(shortfall->drive, shortfall->freeBytes, shortfall->neededBytes);
    }
    return 0;
}
