/*
 * Runs a script's interpreter in a job object of its own, or another process outside that job, and
 * lets tests look at processes, threads and files. The interpreter is created suspended, put into
 * the job and only then resumed, so what it starts belongs to the job as well and is reported to
 * the completion port. The destructors of both classes terminate what was started.
 */
#include "supervision/tests/ScriptJob.h"

#include <tlhelp32.h>

namespace {

// A file for a child's standard output and error, inheritable, appended to.
UniqueHandle OutputFile(const std::string& path) {
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    // Append access alone makes each write land at the end, so several processes can share the
    // file without overwriting one another.
    return UniqueHandle(::CreateFileA(path.c_str(), FILE_APPEND_DATA | SYNCHRONIZE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      &inheritable, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
}

// Creates `commandLine` suspended with its output in `output`; its primary thread in `thread`.
UniqueHandle CreateSuspended(const std::string& commandLine, HANDLE output, UniqueHandle& thread, DWORD& id) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    startup.hStdOutput = output;
    startup.hStdError = output;
    std::string writable = commandLine;
    PROCESS_INFORMATION created{};
    if (!::CreateProcessA(nullptr, writable.data(), nullptr, nullptr, TRUE, CREATE_NEW_CONSOLE | CREATE_SUSPENDED,
                          nullptr, nullptr, &startup, &created)) {
        return {};
    }
    thread.reset(created.hThread);
    id = created.dwProcessId;
    return UniqueHandle(created.hProcess);
}

std::string InterpreterPath() {
    char folder[MAX_PATH] = "";
    ::GetSystemDirectoryA(folder, MAX_PATH);
    return std::string(folder) + "\\cmd.exe";
}

// Under Wine the first process of a session that opens a window starts the
// desktop's process (explorer.exe) as its child. The program's main window is
// open before any run starts; so is a window here, or the desktop's process
// would be one of the job's, and paused with it.
void OpenWindowFirst() {
    // Static, so it is created once per process and stays open for later jobs.
    static const HWND window = ::CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    (void)window;
}

}  // namespace

ScriptJob::ScriptJob(const std::string& script, const std::string& outputPath)
    : job_(::CreateJobObjectA(nullptr, nullptr)), port_(::CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1)) {
    OpenWindowFirst();
    JOBOBJECT_ASSOCIATE_COMPLETION_PORT association{};
    association.CompletionPort = port_.get();
    // A test that dies takes its job with it, paused or not.
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (!job_ || !port_ ||
        !::SetInformationJobObject(job_.get(), JobObjectAssociateCompletionPortInformation, &association,
                                   sizeof association) ||
        !::SetInformationJobObject(job_.get(), JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
        return;
    }
    const UniqueHandle output = OutputFile(outputPath);
    UniqueHandle thread;
    DWORD id = 0;
    // /C strips the outer quotes, so ""C:\a b\x.bat"" leaves "C:\a b\x.bat" and a path with spaces
    // holds together. /D skips AutoRun commands, and /V:OFF keeps ! in names literal.
    UniqueHandle interpreter =
        CreateSuspended("\"" + InterpreterPath() + "\" /D /V:OFF /C \"\"" + script + "\"\"", output.get(), thread, id);
    if (!interpreter) return;
    // A process that could not join the job is ended, since it would otherwise stay suspended for
    // good.
    if (!::AssignProcessToJobObject(job_.get(), interpreter.get())) {
        ::TerminateProcess(interpreter.get(), 1);
        return;
    }
    ::ResumeThread(thread.get());
    interpreter_ = std::move(interpreter);
}

ScriptJob::~ScriptJob() {
    // Terminating works on held threads too and takes the script's children along; the wait after
    // it is limited to 5 seconds.
    if (job_) ::TerminateJobObject(job_.get(), 1);
    if (interpreter_) ::WaitForSingleObject(interpreter_.get(), 5000);
}

OutsideProcess::OutsideProcess(const std::string& commandLine, const std::string& outputPath) {
    const UniqueHandle output = OutputFile(outputPath);
    UniqueHandle thread;
    process_ = CreateSuspended(commandLine, output.get(), thread, id_);
    ::ResumeThread(thread.get());
}

OutsideProcess::~OutsideProcess() {
    ::TerminateProcess(process_.get(), 0);
    ::WaitForSingleObject(process_.get(), 5000);
}

std::vector<DWORD> ThreadsOf(DWORD processId) {
    std::vector<DWORD> threads;
    // The snapshot holds the threads of the whole system whatever process id is passed, hence the
    // filter below. dwSize must be set first, or Thread32First fails.
    UniqueHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = ::Thread32First(snapshot.get(), &entry); more; more = ::Thread32Next(snapshot.get(), &entry)) {
        if (entry.th32OwnerProcessID == processId) threads.push_back(entry.th32ThreadID);
    }
    return threads;
}

int SuspendCountOf(DWORD threadId) {
    UniqueHandle thread(::OpenThread(THREAD_SUSPEND_RESUME, FALSE, threadId));
    if (!thread) return -1;
    // Suspending is how the count is learned: the call returns the one before it, 0 for a running
    // thread and 1 for one held once, and the resume restores it.
    const DWORD before = ::SuspendThread(thread.get());
    if (before == static_cast<DWORD>(-1)) return -1;
    ::ResumeThread(thread.get());
    return static_cast<int>(before);
}

bool ProcessEnded(DWORD processId) {
    UniqueHandle process(::OpenProcess(SYNCHRONIZE, FALSE, processId));
    // A process that cannot be opened counts as ended; otherwise a wait of zero tells without
    // blocking.
    return !process || ::WaitForSingleObject(process.get(), 0) == WAIT_OBJECT_0;
}

long long FileSizeOf(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return -1;
    // Widened before the shift, as the halves have 32 bits each: high 1 and low 5 give 4294967301.
    return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}
