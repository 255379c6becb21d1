#include "supervision/FolderRun.h"

#include "base/FileIdentity.h"
#include "base/ProgramDirectory.h"
#include "supervision/RunStatus.h"

namespace {

// A start waits this long for another window of the folder that is starting.
constexpr DWORD kStartLockWait = 5000;

// The program folder as the system knows it, so that every spelling of one
// folder (another drive letter, a short name) names the same objects.
std::string FolderKey() {
    static const std::string key = IdentityKey(IdentifyFile(GetProgramFolder()));
    return key;
}

}  // namespace

std::string FolderObjectName(const char* kind) { return std::string("Local\\VexiVideo.") + kind + "." + FolderKey(); }

FolderStartLock::FolderStartLock() : mutex_(::CreateMutexA(nullptr, FALSE, FolderObjectName("Start").c_str())) {
    if (!mutex_) return;
    const DWORD waited = ::WaitForSingleObject(mutex_.get(), kStartLockWait);
    owned_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
}

FolderStartLock::~FolderStartLock() {
    if (owned_) ::ReleaseMutex(mutex_.get());
}

FolderBatchMark::FolderBatchMark() : mutex_(::CreateMutexA(nullptr, FALSE, FolderObjectName("Batch").c_str())) {
    // Another window's batch cannot be going: this window has just started a run of the folder.
    owned_ = mutex_ && ::WaitForSingleObject(mutex_.get(), 0) != WAIT_TIMEOUT;
}

FolderBatchMark::~FolderBatchMark() {
    if (owned_) ::ReleaseMutex(mutex_.get());
}

bool IsFolderBatchGoing() {
    const UniqueHandle mutex(::OpenMutexA(SYNCHRONIZE, FALSE, FolderObjectName("Batch").c_str()));
    if (!mutex) return false;
    // Free, or left by a process that died: no batch goes on.
    const DWORD waited = ::WaitForSingleObject(mutex.get(), 0);
    if (waited == WAIT_TIMEOUT) return true;
    if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) ::ReleaseMutex(mutex.get());
    return false;
}

int ActiveProcessCount(HANDLE job) {
    JOBOBJECT_BASIC_ACCOUNTING_INFORMATION accounting{};
    if (!::QueryInformationJobObject(job, JobObjectBasicAccountingInformation, &accounting, sizeof accounting,
                                     nullptr)) {
        return 0;
    }
    return static_cast<int>(accounting.ActiveProcesses);
}

bool IsFolderRunGoing() {
    const UniqueHandle job = OpenFolderRunJob();
    return job && ActiveProcessCount(job.get()) > 0;
}

UniqueHandle CreateFolderRunJob(RunStatus& status) {
    static LONG runsStarted = 0;
    const std::string name = FolderObjectName("Job") + "." + std::to_string(::GetCurrentProcessId()) + "." +
                             std::to_string(::InterlockedIncrement(&runsStarted));
    UniqueHandle job(::CreateJobObjectA(nullptr, name.c_str()));
    if (!job) return job;
    // The run ends with its last job handle: a program that dies alone takes
    // its run with it, and the next start offers to resume, rather than an
    // encoder going on unseen that a new run would write over. Windows that
    // watch the run open the job for one look at a time only.
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (!::SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &limits, sizeof limits)) return {};
    status.PublishJobName(name);
    return job;
}

UniqueHandle OpenRunJob(const std::string& name) {
    if (name.empty()) return {};
    return UniqueHandle(::OpenJobObjectA(JOB_OBJECT_QUERY | JOB_OBJECT_TERMINATE, FALSE, name.c_str()));
}

UniqueHandle OpenFolderRunJob() {
    const std::shared_ptr<RunStatus> status = RunStatus::Open();
    return OpenRunJob(status ? status->JobName() : std::string());
}
