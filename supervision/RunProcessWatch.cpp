#include "supervision/RunProcessWatch.h"

#include <map>
#include <string>

#include "supervision/BatchMonitor.h"
#include "supervision/EncoderRunState.h"
#include "supervision/WorkerReference.h"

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

DWORD WINAPI ProcessWatchThread(LPVOID param) {
    const std::shared_ptr<EncoderRunState> run = TakeWorkerReference(param);
    // Opened as each process starts: its exit code and name are read through
    // this handle once it has ended (its parent may have let go of it by then).
    std::map<DWORD, UniqueHandle> processes;
    for (;;) {
        DWORD message = 0;
        ULONG_PTR key = 0;
        LPOVERLAPPED detail = nullptr;
        if (!::GetQueuedCompletionStatus(run->processPort.get(), &message, &key, &detail, INFINITE)) return 0;
        const DWORD id = static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(detail));
        switch (message) {
            case JOB_OBJECT_MSG_NEW_PROCESS:
                processes[id].reset(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, id));
                break;
            case JOB_OBJECT_MSG_EXIT_PROCESS:
            case JOB_OBJECT_MSG_ABNORMAL_EXIT_PROCESS: {
                const auto found = processes.find(id);
                if (found == processes.end() || !found->second) break;
                DWORD exitCode = 0;
                const bool known = ::GetExitCodeProcess(found->second.get(), &exitCode) && exitCode != STILL_ACTIVE;
                char image[MAX_PATH] = "";
                DWORD size = MAX_PATH;
                if (!::QueryFullProcessImageNameA(found->second.get(), 0, image, &size)) image[0] = '\0';
                // Its error output is all written now; what of it is still unread goes to it as well.
                DWORD unread = 0;
                if (!run->errorRead || !::PeekNamedPipe(run->errorRead.get(), nullptr, 0, nullptr, &unread, nullptr)) {
                    unread = 0;
                }
                if (run->batch) run->batch->OnProcessEnded(image, known, exitCode, unread);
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
