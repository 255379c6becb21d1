#include "bench/win/RunBench.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/win/Clock.h"
#include "bench/win/NamesFile.h"
#include "bench/win/Program.h"
#include "bench/win/Report.h"
#include "bench/win/RunProcesses.h"
#include "harness/driver/FileChoice.h"
#include "harness/driver/ProgramWindows.h"
#include "harness/driver/Waiting.h"
#include "resources/resource.h"

namespace {

constexpr double kShowTimeoutMs = 60000;
constexpr double kRunStartTimeoutMs = 30000;
constexpr double kRunTimeoutMs = 3600000;
constexpr DWORD kStopGoneTimeoutMs = 30000;
constexpr DWORD kPauseBetweenRunsMs = 1000;
constexpr double kSummaryTimeoutMs = 30000;

HWND LaunchAndList(CProgram& program, const RunSetup& setup) {
    if (!program.Launch(setup.programExe)) return nullptr;
    HWND mainWindow = program.WaitForDialog(nullptr, kShowTimeoutMs);
    if (mainWindow == nullptr) return nullptr;
    SetItemText(mainWindow, IDC_OUTPATH, setup.outputFolder);
    const std::vector<std::string> names = ReadNames(setup.namesFile);
    if (names.empty() || AddFilesInFolder(mainWindow, setup.inputFolder, names) < 0) return nullptr;
    return mainWindow;
}

// Starts the program, points its output folder at ours and lists the files;
// null, reported for `figure`, when that fails.
HWND PrepareProgram(CProgram& program, const RunSetup& setup, const char* figure) {
    HWND mainWindow = LaunchAndList(program, setup);
    if (mainWindow == nullptr) Report("error %s: the program could not be prepared", figure);
    return mainWindow;
}

// The outputs of the run before: left in place, the program would ask about them first.
void RemoveOutputs(const std::string& folder) {
    WIN32_FIND_DATAA found;
    HANDLE search = ::FindFirstFileA((folder + "\\*.avi").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        ::DeleteFileA((folder + "\\" + found.cFileName).c_str());
    } while (::FindNextFileA(search, &found));
    ::FindClose(search);
}

// The summary a run ends with, closed before the next run.
bool CloseSummary(const CProgram& program, HWND mainWindow) {
    HWND summary = program.WaitForDialog(mainWindow, kSummaryTimeoutMs);
    if (summary == nullptr) return false;
    PressButton(summary, IDOK);
    return WaitUntil([&] { return !::IsWindow(summary); }, kSummaryTimeoutMs);
}

// Presses Start and waits until the program has switched its controls off.
bool StartRun(HWND mainWindow) {
    PressButton(mainWindow, IDC_START);
    return WaitUntil([&] { return RunIsOn(mainWindow); }, kRunStartTimeoutMs);
}

// The run's interpreters (one, or one a lane) started so far, but those in `waited`.
std::vector<UniqueHandle> OpenInterpreters(DWORD programId, const std::vector<DWORD>& waited) {
    std::vector<UniqueHandle> interpreters;
    for (const ProcessInfo& process : DescendantsOf(programId)) {
        if (_stricmp(process.name.c_str(), "cmd.exe") != 0) continue;
        if (std::find(waited.begin(), waited.end(), process.id) != waited.end()) continue;
        UniqueHandle interpreter(::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, process.id));
        if (interpreter) interpreters.push_back(std::move(interpreter));
    }
    return interpreters;
}

// From the first interpreter's start to the last one's end, out of their process times.
class InterpreterTimes {
public:
    void Add(HANDLE process) {
        FILETIME created, exited, kernel, user;
        if (!::GetProcessTimes(process, &created, &exited, &kernel, &user)) {
            known_ = false;
            return;
        }
        first_ = std::min(first_, FileTimeTicks(created));
        last_ = std::max(last_, FileTimeTicks(exited));
    }
    // Negative when unknown (or none was added).
    double LifetimeMs() const { return known_ && last_ > first_ ? static_cast<double>(last_ - first_) / 10000.0 : -1; }

private:
    unsigned long long first_ = ~0ULL;
    unsigned long long last_ = 0;
    bool known_ = true;
};

// Waits for the end of a run: finds the run's interpreters, waits for them
// without polling (a driver asking for the controls' state all the while
// would load Wine's server beside the run it measures), then for the
// controls to come back. `interpreterMs`, when given, gets the time from the
// first interpreter's start to the last one's end.
bool WaitForRunEnd(const CProgram& program, HWND mainWindow, double* interpreterMs) {
    std::vector<DWORD> waited;
    std::vector<UniqueHandle> interpreters;
    const auto started = [&] {
        interpreters = OpenInterpreters(program.Id(), waited);
        return !interpreters.empty() || !RunIsOn(mainWindow);
    };
    if (!WaitUntil(started, kRunStartTimeoutMs, 5)) return false;
    InterpreterTimes times;
    // The lanes' interpreters start one after another; one not found at first is found once the others have ended.
    while (!interpreters.empty()) {
        for (const UniqueHandle& interpreter : interpreters) {
            ::WaitForSingleObject(interpreter.get(), static_cast<DWORD>(kRunTimeoutMs));
            times.Add(interpreter.get());
            waited.push_back(::GetProcessId(interpreter.get()));
        }
        interpreters = OpenInterpreters(program.Id(), waited);
    }
    if (interpreterMs != nullptr) *interpreterMs = times.LifetimeMs();
    return WaitUntil([&] { return !RunIsOn(mainWindow); }, kRunTimeoutMs);
}

// One run of the program: milliseconds from Start to the controls enabled; negative on failure.
// The outputs of the run before go first, and the summary after it is closed (neither is timed).
double TimeProgramRun(const CProgram& program, HWND mainWindow, const RunSetup& setup,
                      double* interpreterMs = nullptr) {
    RemoveOutputs(setup.outputFolder);
    const double start = NowMs();
    if (!StartRun(mainWindow) || !WaitForRunEnd(program, mainWindow, interpreterMs)) return -1;
    const double ms = NowMs() - start;
    return CloseSummary(program, mainWindow) ? ms : -1;
}

// The script the program wrote, run by the interpreter as the program runs
// it (own hidden console, same folder), with its output going nowhere.
double TimeDirectRun(const std::string& programFolder, double* interpreterMs = nullptr) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    UniqueHandle nowhere(::CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                       OPEN_EXISTING, 0, nullptr));
    std::string commandLine = "\"" + programFolder + "\\VexiConvert.bat\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    startup.hStdOutput = nowhere.get();
    startup.hStdError = nowhere.get();
    PROCESS_INFORMATION info{};
    const double start = NowMs();
    if (!::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_NEW_CONSOLE, nullptr,
                          programFolder.c_str(), &startup, &info)) {
        return -1;
    }
    ::CloseHandle(info.hThread);
    UniqueHandle process(info.hProcess);
    ::WaitForSingleObject(process.get(), static_cast<DWORD>(kRunTimeoutMs));
    const double ms = NowMs() - start;
    if (interpreterMs != nullptr) {
        InterpreterTimes times;
        times.Add(process.get());
        *interpreterMs = times.LifetimeMs();
    }
    return ms;
}

std::string FolderOf(const std::string& path) { return path.substr(0, path.find_last_of("\\/")); }

// The time the program's check of the outputs took in the run whose log is
// at `logPath`: the sum of its "Output checked in <ms> ms" lines; negative
// when the log holds none.
double CheckMsInLog(const std::string& logPath) {
    static const std::string kCheckLine = "Output checked in ";
    std::ifstream log(logPath, std::ios::binary);
    double total = 0;
    int lines = 0;
    for (std::string line; std::getline(log, line);) {
        if (line.compare(0, kCheckLine.size(), kCheckLine) != 0) continue;
        total += std::atof(line.c_str() + kCheckLine.size());
        ++lines;
    }
    return lines > 0 ? total : -1;
}

bool HasEncoder(DWORD root) {
    for (const ProcessInfo& process : DescendantsOf(root)) {
        if (_stricmp(process.name.c_str(), "mencoder.exe") == 0) return true;
    }
    return false;
}

}  // namespace

int RunBatchBench(const RunSetup& setup, int runs) {
    CProgram program;
    HWND mainWindow = PrepareProgram(program, setup, "batch");
    if (mainWindow == nullptr) return 1;
    const std::string folder = FolderOf(setup.programExe);
    // The first run writes the script; both warm the caches.
    if (TimeProgramRun(program, mainWindow, setup) < 0 || TimeDirectRun(folder) < 0) {
        Report("error batch: a warm-up run failed");
        return 1;
    }
    for (int run = 0; run < runs; ++run) {
        double programMs = 0;
        double directMs = 0;
        double programInterpreterMs = 0;
        double directInterpreterMs = 0;
        if (run % 2 == 0) {
            programMs = TimeProgramRun(program, mainWindow, setup, &programInterpreterMs);
            directMs = TimeDirectRun(folder, &directInterpreterMs);
        } else {
            directMs = TimeDirectRun(folder, &directInterpreterMs);
            programMs = TimeProgramRun(program, mainWindow, setup, &programInterpreterMs);
        }
        // The program's log of its run: the direct run writes none.
        const double checkMs = CheckMsInLog(folder + "\\VexiConvert.log");
        if (programMs < 0 || directMs < 0 || checkMs < 0) {
            Report("error batch: run %d failed", run);
            return 1;
        }
        Report("batch %d %.2f %.2f %.2f %.2f %.3f", run, programMs, directMs, programInterpreterMs, directInterpreterMs,
               checkMs);
    }
    program.Close(mainWindow);
    return 0;
}

int RunCpuBench(const RunSetup& setup, int runs) {
    CProgram program;
    HWND mainWindow = PrepareProgram(program, setup, "cpu");
    if (mainWindow == nullptr) return 1;
    for (int run = 0; run < runs; ++run) {
        ::Sleep(kPauseBetweenRunsMs);
        const double wallStart = WallClockMs();
        const double runMs = TimeProgramRun(program, mainWindow, setup);
        const double wallEnd = WallClockMs();
        if (runMs < 0) {
            Report("error cpu: run %d failed", run);
            return 1;
        }
        Report("cpu %d %.1f %.1f %.1f", run, runMs, wallStart, wallEnd);
    }
    // The /proc watcher needs a sample of the program after the last run too.
    ::Sleep(kPauseBetweenRunsMs);
    program.Close(mainWindow);
    return 0;
}

int RunStopBench(const RunSetup& setup, int runs, int delayMs) {
    CProgram program;
    HWND mainWindow = PrepareProgram(program, setup, "stop");
    if (mainWindow == nullptr) return 1;
    for (int run = 0; run < runs; ++run) {
        ::Sleep(kPauseBetweenRunsMs);
        RemoveOutputs(setup.outputFolder);
        if (!StartRun(mainWindow) || !WaitUntil([&] { return HasEncoder(program.Id()); }, kRunStartTimeoutMs, 10)) {
            Report("error stop: run %d did not start its encoder", run);
            return 1;
        }
        ::Sleep(delayMs);
        std::vector<UniqueHandle> processes = OpenDescendants(program.Id());
        const std::size_t before = processes.size();
        const double wallStop = WallClockMs();
        const double stop = NowMs();
        PressButton(mainWindow, IDC_STOP);
        if (!WaitUntil([&] { return !RunIsOn(mainWindow); }, kStopGoneTimeoutMs)) {
            Report("error stop: the controls did not come back in run %d", run);
            return 1;
        }
        const double enabled = NowMs();
        if (!WaitForDescendantsGone(program.Id(), processes, kStopGoneTimeoutMs)) {
            Report("error stop: processes of run %d outlived Stop", run);
            return 1;
        }
        const double gone = NowMs();
        Report("stop %d %.1f %.1f %.1f %zu", run, enabled - stop, gone - stop, wallStop, before);
    }
    program.Close(mainWindow);
    return 0;
}

int RunLanesBench(const RunSetup& setup, const std::vector<std::string>& programExes, int runs) {
    // One program per count, each with its own settings file; all list the same files.
    std::vector<CProgram> programs(programExes.size());
    std::vector<HWND> mainWindows;
    for (std::size_t i = 0; i < programExes.size(); ++i) {
        RunSetup own = setup;
        own.programExe = programExes[i];
        mainWindows.push_back(PrepareProgram(programs[i], own, "lanes"));
        if (mainWindows.back() == nullptr) return 1;
    }
    for (std::size_t i = 0; i < programs.size(); ++i) {
        if (TimeProgramRun(programs[i], mainWindows[i], setup) < 0) {
            Report("error lanes: a warm-up run failed");
            return 1;
        }
    }
    for (int run = 0; run < runs; ++run) {
        // Alternately in one order and the other, so no count always follows another.
        std::vector<double> ms(programs.size(), 0.0);
        for (std::size_t k = 0; k < programs.size(); ++k) {
            const std::size_t i = run % 2 == 0 ? k : programs.size() - 1 - k;
            ms[i] = TimeProgramRun(programs[i], mainWindows[i], setup);
            if (ms[i] < 0) {
                Report("error lanes: run %d of program %zu failed", run, i + 1);
                return 1;
            }
        }
        std::string line = "lanes " + std::to_string(run);
        for (double value : ms) line += " " + std::to_string(value);
        Report("%s", line.c_str());
    }
    for (std::size_t i = 0; i < programs.size(); ++i) programs[i].Close(mainWindows[i]);
    return 0;
}
