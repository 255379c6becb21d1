#include "supervision/RunProcessWatch.h"

#include <map>
#include <mutex>
#include <string>

#include "supervision/BatchMonitor.h"
#include "supervision/EncoderRunState.h"
#include "supervision/WorkerReference.h"
#include "supervision/pause/RunProcesses.h"

bool WatchRunProcesses(EncoderRunState& run) {
    UniqueHandle port(::CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1));
    if (!port) return false;
    JOBOBJECT_ASSOCIATE_COMPLETION_PORT association{};
    association.CompletionPort = port.get();
    if (!::SetInformationJobObject(run.job.get(), JobObjectAssociateCompletionPortInformation, &association,
                                   sizeof association)) {
        return false;
    }
    run.processPort = std::move(port);
    return true;
}

namespace {

// A process of the run, opened as it starts: its exit code, name and parent
// are read through this handle once it has ended (its parent may have let
// go of it by then).
struct WatchedProcess {
    UniqueHandle handle;
    std::size_t lane = 0;
    bool laneKnown = false;
};

// The lane whose interpreter started `process`. With one lane every process
// of the run is the lane's, wherever in the script's tree it was started.
WatchedProcess Watch(const EncoderRunState& run, DWORD id) {
    WatchedProcess watched;
    watched.handle.reset(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, id));
    if (run.lanes.size() == 1) {
        watched.laneKnown = true;
        return watched;
    }
    if (!watched.handle) return watched;
    const DWORD parent = ParentOf(watched.handle.get());
    for (std::size_t lane = 0; lane < run.lanes.size(); ++lane) {
        if (parent != 0 && run.lanes[lane].processId == parent) {
            watched.lane = lane;
            watched.laneKnown = true;
        }
    }
    return watched;
}

}  // namespace

DWORD WINAPI ProcessWatchThread(LPVOID param) {
    const std::shared_ptr<EncoderRunState> run = TakeWorkerReference(param).run;
    std::map<DWORD, WatchedProcess> processes;
    for (;;) {
        DWORD message = 0;
        ULONG_PTR key = 0;
        LPOVERLAPPED detail = nullptr;
        if (!::GetQueuedCompletionStatus(run->processPort.get(), &message, &key, &detail, INFINITE)) return 0;
        const DWORD id = static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(detail));
        switch (message) {
            case JOB_OBJECT_MSG_NEW_PROCESS:
                processes[id] = Watch(*run, id);
                break;
            case JOB_OBJECT_MSG_EXIT_PROCESS:
            case JOB_OBJECT_MSG_ABNORMAL_EXIT_PROCESS: {
                const auto found = processes.find(id);
                if (found == processes.end() || !found->second.handle || !found->second.laneKnown) break;
                const WatchedProcess& process = found->second;
                DWORD exitCode = 0;
                const bool known = ::GetExitCodeProcess(process.handle.get(), &exitCode) && exitCode != STILL_ACTIVE;
                char image[MAX_PATH] = "";
                DWORD size = MAX_PATH;
                if (!::QueryFullProcessImageNameA(process.handle.get(), 0, image, &size)) image[0] = '\0';
                if (run->batch) {
                    // Its error output is all written now; what of it is still
                    // unread goes to it as well. The lane's error reader takes
                    // nothing meanwhile (OutputReader.cpp).
                    const RunLane& lane = run->lanes[process.lane];
                    {
                        const std::lock_guard<std::mutex> lock(*lane.errorLock);
                        DWORD unread = 0;
                        if (!lane.errorRead ||
                            !::PeekNamedPipe(lane.errorRead.get(), nullptr, 0, nullptr, &unread, nullptr)) {
                            unread = 0;
                        }
                        run->batch->OnProcessEnded(process.lane, image, known, exitCode, unread);
                    }
                }
                processes.erase(found);
                break;
            }
            case JOB_OBJECT_MSG_ACTIVE_PROCESS_ZERO:
                return 0;
            default:
                break;
        }
    }
}
