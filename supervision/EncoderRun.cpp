#include "supervision/EncoderRun.h"

#include <string>
#include <vector>

#include "base/FileChecks.h"
#include "base/PathParts.h"
#include "settings/VexiSettings.h"
#include "supervision/BatchMonitor.h"
#include "supervision/BatchPlan.h"
#include "supervision/EncoderRunState.h"
#include "supervision/ExitWatcher.h"
#include "supervision/FolderRun.h"
#include "supervision/OutputReader.h"
#include "supervision/RunCount.h"
#include "supervision/RunProcessWatch.h"
#include "supervision/WorkerReference.h"
#include "supervision/pause/SpaceWatch.h"

namespace {

// The longest script path the runner takes (its path buffer is 260 bytes).
constexpr std::size_t kMaxScriptPath = 259;

// The interpreter from the system folder: neither the search path nor a
// changed ComSpec decides which program runs the script.
std::string InterpreterPath() {
    char folder[MAX_PATH] = "";
    const UINT length = ::GetSystemDirectoryA(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return {};
    return std::string(folder) + "\\cmd.exe";
}

// The script's folder and file name. The interpreter runs in that folder and
// is given the name alone: it expands %NAME% on its own command line, so a
// folder such as C:\Tools\100%PATH%\ must not appear there.
struct ScriptLocation {
    std::string folder;
    std::string name;
};

bool LocateScript(const char* scriptPath, ScriptLocation& location) {
    location.folder = FolderOf(scriptPath);
    location.name = FileNameOf(scriptPath);
    if (location.name.find('%') == std::string::npos) return true;
    // A name that itself holds a percent sign goes by its short name, when that has none.
    char shortPath[MAX_PATH] = "";
    const DWORD length = ::GetShortPathNameA(scriptPath, shortPath, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return false;
    const std::string shortName = FileNameOf(shortPath);
    if (shortName.find('%') != std::string::npos) return false;
    location.name = shortName;
    return true;
}

// /D: no AutoRun commands; /V:OFF: "!" in a script line stays as written.
// The doubled quotes make /C take the quoted name whole, blanks and all; ".\"
// keeps it to the script's folder, whatever the search path holds.
std::string InterpreterCommandLine(const std::string& interpreter, const ScriptLocation& script) {
    const std::string name = script.folder.empty() ? script.name : ".\\" + script.name;
    return "\"" + interpreter + "\" /D /V:OFF /C \"\"" + name + "\"\"";
}

// Room for several seconds of the encoder's output, so it never waits for the
// readers, which take what has come at intervals.
constexpr DWORD kPipeSize = 64 * 1024;

// One anonymous pipe: the child's inheritable write end and our own read end.
struct RunPipe {
    UniqueHandle read;
    UniqueHandle write;
};

bool CreateRunPipe(RunPipe& pipe) {
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    if (!::CreatePipe(&read, &write, &inheritable, kPipeSize)) return false;
    UniqueHandle inheritableRead(read);
    pipe.write.reset(write);
    HANDLE own = nullptr;
    if (!::DuplicateHandle(::GetCurrentProcess(), read, ::GetCurrentProcess(), &own, 0, FALSE,
                           DUPLICATE_SAME_ACCESS)) {
        return false;
    }
    pipe.read.reset(own);
    // Inheritable only while its own interpreter is created.
    ::SetHandleInformation(write, HANDLE_FLAG_INHERIT, 0);
    return true;
}

// Creates one interpreter suspended and puts it into the run's job before it
// can start anything. Only its own pipes' write ends are inheritable meanwhile,
// so no lane holds another lane's pipes open. False when it fails (nothing of
// it runs then).
bool CreateInterpreterInJob(HANDLE job, const std::string& interpreter, const ScriptLocation& script,
                            const RunPipe& output, const RunPipe& error, PROCESS_INFORMATION& created) {
    const std::string commandLine = InterpreterCommandLine(interpreter, script);
    std::vector<char> writable(commandLine.begin(), commandLine.end());
    writable.push_back('\0');

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    startup.hStdInput = nullptr;
    startup.hStdOutput = output.write.get();
    startup.hStdError = error.write.get();
    const DWORD flags = CREATE_NEW_CONSOLE | CREATE_SUSPENDED;

    for (HANDLE write : {output.write.get(), error.write.get()}) {
        ::SetHandleInformation(write, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    }
    bool inJob = false;
    // A program that itself runs in a job that forbids nesting may still let the child break away.
    for (DWORD extra : {DWORD{0}, DWORD{CREATE_BREAKAWAY_FROM_JOB}}) {
        if (!::CreateProcessA(interpreter.c_str(), writable.data(), nullptr, nullptr, TRUE, flags | extra, nullptr,
                              script.folder.empty() ? nullptr : script.folder.c_str(), &startup, &created)) {
            continue;
        }
        if (::AssignProcessToJobObject(job, created.hProcess)) {
            inJob = true;
            break;
        }
        ::TerminateProcess(created.hProcess, 1);
        ::CloseHandle(created.hThread);
        ::CloseHandle(created.hProcess);
    }
    for (HANDLE write : {output.write.get(), error.write.get()}) {
        ::SetHandleInformation(write, HANDLE_FLAG_INHERIT, 0);
    }
    return inJob;
}

// Creates an interpreter for each lane's script in one new job of the
// program folder, each suspended; `threads` takes their first threads, to let
// them go together once the run's workers are there. Started when all are in
// the job; nothing runs otherwise.
RunStart CreateInterpretersInJob(EncoderRunState& run, const std::vector<ScriptLocation>& scripts,
                                 const std::vector<RunPipe>& outputs, const std::vector<RunPipe>& errors,
                                 std::vector<UniqueHandle>& threads) {
    const std::string interpreter = InterpreterPath();
    if (interpreter.empty()) return RunStart::InterpreterFailed;
    // "low" in the settings; set on the suspended process, as Wine ignores a class given at creation.
    const DWORD priorityClass =
        g_tagVexiUserSetting.iNormPriority == 0 ? BELOW_NORMAL_PRIORITY_CLASS : NORMAL_PRIORITY_CLASS;

    // One run of the program folder at a time; its job is found by the folder's other windows.
    if (IsFolderRunGoing()) return RunStart::RunGoing;
    run.status = RunStatus::Create();
    run.status->TellOnChange(run.window);
    run.job = CreateFolderRunJob(*run.status);
    if (!run.job) return RunStart::InterpreterFailed;
    WatchRunProcesses(run);
    for (std::size_t lane = 0; lane < scripts.size(); ++lane) {
        PROCESS_INFORMATION created{};
        if (!CreateInterpreterInJob(run.job.get(), interpreter, scripts[lane], outputs[lane], errors[lane], created)) {
            // The lanes made so far never run.
            ::TerminateJobObject(run.job.get(), 1);
            return RunStart::InterpreterFailed;
        }
        run.lanes[lane].process.reset(created.hProcess);
        run.lanes[lane].processId = created.dwProcessId;
        threads.emplace_back(created.hThread);
        ::SetPriorityClass(created.hProcess, priorityClass);
        ::SetThreadPriority(created.hThread, THREAD_PRIORITY_ABOVE_NORMAL);
    }
    return RunStart::Started;
}

struct ConsoleSearch {
    const EncoderRunState* run;
    HWND found;
};

BOOL CALLBACK RememberWindowOfRun(HWND window, LPARAM param) {
    ConsoleSearch* search = reinterpret_cast<ConsoleSearch*>(param);
    if (IsWindowOfRun(*search->run, window)) search->found = window;
    return TRUE;  // the last match wins
}

// The top-level window of a process of this run, found shortly after the start.
HWND FindConsoleWindow(const EncoderRunState& run) {
    ::Sleep(40);
    ConsoleSearch search{&run, nullptr};
    ::EnumWindows(RememberWindowOfRun, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Starts a worker that holds its own reference to the run (and its lane).
UniqueHandle StartWorker(WorkerStarter start, LPTHREAD_START_ROUTINE worker,
                         const std::shared_ptr<EncoderRunState>& run, std::size_t lane = 0) {
    auto* reference = new WorkerReference{run, lane};
    UniqueHandle thread(start(worker, reference));
    if (!thread) delete reference;
    return thread;
}

// How long the end of a run waits for each of its workers after its interpreter has ended.
constexpr DWORD kWorkerEndWait = 5000;

// Starts the run's workers: both readers of each lane, the exit watcher, and
// (without which the run would still go on) the process watch and the space
// watch. False when a reader or the exit watcher could not start.
bool StartWorkers(WorkerStarter start, const std::shared_ptr<EncoderRunState>& run) {
    if (!run->stopEvent) return false;
    bool started = true;
    for (std::size_t lane = 0; lane < run->lanes.size(); ++lane) {
        RunLane& runLane = run->lanes[lane];
        runLane.outputReaderThread = StartWorker(start, OutputReaderThread, run, lane);
        runLane.errorDrainThread = StartWorker(start, ErrorDrainThread, run, lane);
        started = started && runLane.outputReaderThread && runLane.errorDrainThread;
    }
    run->exitWatcherThread = StartWorker(start, ExitWatcherThread, run);
    // Without it only the encoders' exit codes go unknown.
    if (run->processPort) run->processWatchThread = StartWorker(start, ProcessWatchThread, run);
    // Without it only a drive that runs short goes unseen.
    if (run->batch && run->endEvent) run->spaceWatchThread = StartWorker(start, SpaceWatchThread, run);
    return started && run->exitWatcherThread;
}

// A run whose workers could not all start never runs: its interpreters are
// ended before they have begun, and the workers that did start end with them.
void EndUnstartedRun(EncoderRunState& run) {
    run.stopped = true;
    if (run.stopEvent) ::SetEvent(run.stopEvent.get());
    ::TerminateJobObject(run.job.get(), 1);
    for (const RunLane& lane : run.lanes) {
        for (const UniqueHandle* ending : {&lane.process, &lane.outputReaderThread, &lane.errorDrainThread}) {
            if (*ending) ::WaitForSingleObject(ending->get(), kWorkerEndWait);
        }
    }
    for (const UniqueHandle* worker : {&run.exitWatcherThread, &run.processWatchThread, &run.spaceWatchThread}) {
        if (*worker) ::WaitForSingleObject(worker->get(), kWorkerEndWait);
    }
}

}  // namespace

HANDLE StartWorkerThread(LPTHREAD_START_ROUTINE worker, LPVOID param) {
    return ::CreateThread(nullptr, 0, worker, param, 0, nullptr);
}

EncoderRun::EncoderRun(HWND window, WorkerStarter startWorker) : window_(window), startWorker_(startWorker) {}

bool EncoderRun::IsGoing() const { return state_ && IsProcessRunning(*state_); }

std::shared_ptr<RunStatus> EncoderRun::Status() const { return state_ ? state_->status : nullptr; }

RunStart EncoderRun::Start(const std::vector<std::string>& scriptPaths, std::shared_ptr<BatchMonitor> batch) {
    if (scriptPaths.empty() || scriptPaths.size() > kMostLanes) return RunStart::ScriptMissing;
    std::vector<ScriptLocation> scripts(scriptPaths.size());
    for (std::size_t lane = 0; lane < scriptPaths.size(); ++lane) {
        const std::string& path = scriptPaths[lane];
        // The interpreter would start for a missing script too, and end at once as if it had run.
        if (path.size() > kMaxScriptPath || !FileExists(path)) return RunStart::ScriptMissing;
        if (!LocateScript(path.c_str(), scripts[lane])) return RunStart::ScriptNameUnusable;
    }
    // One run at a time: a run still going is never forgotten (Stop could not reach it then).
    if (IsGoing()) return RunStart::RunGoing;
    // Release what the previous run still holds; its workers keep their own references.
    state_.reset();

    std::vector<RunPipe> outputs(scripts.size());
    std::vector<RunPipe> errors(scripts.size());
    for (std::size_t lane = 0; lane < scripts.size(); ++lane) {
        if (!CreateRunPipe(outputs[lane]) || !CreateRunPipe(errors[lane])) return RunStart::PipeFailed;
    }

    auto run = std::make_shared<EncoderRunState>();
    run->window = window_;
    run->lanes.resize(scripts.size());
    std::vector<UniqueHandle> suspended;
    if (const RunStart created = CreateInterpretersInJob(*run, scripts, outputs, errors, suspended);
        created != RunStart::Started) {
        return created;
    }
    // Only the run's processes hold the write ends now: a lane's pipes break,
    // and its readers end, once every process of the lane has ended.
    for (std::size_t lane = 0; lane < scripts.size(); ++lane) {
        outputs[lane].write.reset();
        errors[lane].write.reset();
        run->lanes[lane].outputRead = std::move(outputs[lane].read);
        run->lanes[lane].errorRead = std::move(errors[lane].read);
    }
    run->batch = batch;
    if (run->batch && run->processPort) run->batch->OnProcessesWatched();
    if (run->batch) run->batch->RecordProgressInto(run->status);
    if (run->batch) run->batch->OnRunStarted(run->status->JobName());
    run->stopEvent.reset(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
    run->endEvent.reset(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
    run->fileStartedEvent.reset(::CreateEventA(nullptr, FALSE, FALSE, nullptr));
    // The workers are there before the interpreters go: a run is followed
    // from its first line, or it does not run at all.
    if (!StartWorkers(startWorker_, run)) {
        EndUnstartedRun(*run);
        return RunStart::WorkerFailed;
    }
    for (const UniqueHandle& thread : suspended) ::ResumeThread(thread.get());
    run->consoleWindow = FindConsoleWindow(*run);
    state_ = std::move(run);
    batch_ = std::move(batch);
    CountEncoderRunStarted();
    return RunStart::Started;
}

void EncoderRun::WaitForWorkers() const {
    constexpr DWORD kWorkerWait = 3000;
    if (!state_) return;
    for (const RunLane& lane : state_->lanes) {
        for (const UniqueHandle* worker : {&lane.outputReaderThread, &lane.errorDrainThread}) {
            if (*worker) ::WaitForSingleObject(worker->get(), kWorkerWait);
        }
    }
    if (state_->processWatchThread) ::WaitForSingleObject(state_->processWatchThread.get(), kWorkerWait);
}

void EncoderRun::ReleaseEndedRun() {
    if (!IsGoing()) state_.reset();
}

void EncoderRun::WaitToEnd() {
    const std::shared_ptr<EncoderRunState> run = std::move(state_);
    if (!run) return;
    for (const RunLane& lane : run->lanes) ::WaitForSingleObject(lane.process.get(), INFINITE);
    // The readers end once the last process holding the pipes has gone.
    std::vector<HANDLE> workers{run->exitWatcherThread.get()};
    for (const RunLane& lane : run->lanes) {
        workers.push_back(lane.outputReaderThread.get());
        workers.push_back(lane.errorDrainThread.get());
    }
    for (HANDLE worker : workers) {
        if (worker != nullptr) ::WaitForSingleObject(worker, kWorkerEndWait);
    }
    // No window shows its end: its results still go to the log and the journal,
    // and what its unfinished files left is removed.
    if (run->batch) run->batch->Finish(run->stopped || run->status->WasStopped());
}
